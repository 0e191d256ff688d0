file(REMOVE_RECURSE
  "CMakeFiles/bench_archive_bench.dir/archive_bench.cpp.o"
  "CMakeFiles/bench_archive_bench.dir/archive_bench.cpp.o.d"
  "bench_archive_bench"
  "bench_archive_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_archive_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
