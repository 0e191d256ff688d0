file(REMOVE_RECURSE
  "CMakeFiles/bench_html_parse_bench.dir/html_parse_bench.cpp.o"
  "CMakeFiles/bench_html_parse_bench.dir/html_parse_bench.cpp.o.d"
  "bench_html_parse_bench"
  "bench_html_parse_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_html_parse_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
