file(REMOVE_RECURSE
  "../bin/test_platform_html"
  "../bin/test_platform_html.pdb"
  "CMakeFiles/test_platform_html.dir/platform/html/gumbo_differential_test.cpp.o"
  "CMakeFiles/test_platform_html.dir/platform/html/gumbo_differential_test.cpp.o.d"
  "CMakeFiles/test_platform_html.dir/platform/html/html_parse_test.cpp.o"
  "CMakeFiles/test_platform_html.dir/platform/html/html_parse_test.cpp.o.d"
  "CMakeFiles/test_platform_html.dir/platform/html/markup_helpers_test.cpp.o"
  "CMakeFiles/test_platform_html.dir/platform/html/markup_helpers_test.cpp.o.d"
  "test_platform_html[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_platform_html.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
