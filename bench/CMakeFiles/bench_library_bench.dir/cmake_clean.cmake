file(REMOVE_RECURSE
  "CMakeFiles/bench_library_bench.dir/library_bench.cpp.o"
  "CMakeFiles/bench_library_bench.dir/library_bench.cpp.o.d"
  "bench_library_bench"
  "bench_library_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_library_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
