
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/platform/html/gumbo_differential_test.cpp" "tests/CMakeFiles/test_platform_html.dir/platform/html/gumbo_differential_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_html.dir/platform/html/gumbo_differential_test.cpp.o.d"
  "/work/wt/int20/tests/platform/html/html_parse_test.cpp" "tests/CMakeFiles/test_platform_html.dir/platform/html/html_parse_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_html.dir/platform/html/html_parse_test.cpp.o.d"
  "/work/wt/int20/tests/platform/html/markup_helpers_test.cpp" "tests/CMakeFiles/test_platform_html.dir/platform/html/markup_helpers_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_html.dir/platform/html/markup_helpers_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
