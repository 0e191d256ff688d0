file(REMOVE_RECURSE
  "CMakeFiles/bench_xbase_index_bench.dir/xbase_index_bench.cpp.o"
  "CMakeFiles/bench_xbase_index_bench.dir/xbase_index_bench.cpp.o.d"
  "bench_xbase_index_bench"
  "bench_xbase_index_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_xbase_index_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
