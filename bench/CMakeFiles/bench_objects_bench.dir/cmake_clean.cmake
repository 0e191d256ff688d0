file(REMOVE_RECURSE
  "CMakeFiles/bench_objects_bench.dir/objects_bench.cpp.o"
  "CMakeFiles/bench_objects_bench.dir/objects_bench.cpp.o.d"
  "bench_objects_bench"
  "bench_objects_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_objects_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
