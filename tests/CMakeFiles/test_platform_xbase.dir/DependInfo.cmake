
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/platform/xbase/cdx_node_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/cdx_node_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/cdx_node_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/cdx_tree_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/cdx_tree_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/cdx_tree_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/corrupt_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/corrupt_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/corrupt_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/create_open_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/create_open_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/create_open_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/date_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/date_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/date_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/expr_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/expr_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/expr_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/index_crash_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_crash_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_crash_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/index_create_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_create_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_create_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/index_damage_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_damage_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_damage_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/index_maintain_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_maintain_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/index_maintain_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/interop_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/interop_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/interop_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/memo_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/memo_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/memo_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/pack_crash_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/pack_crash_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/pack_crash_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/pack_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/pack_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/pack_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/position_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/position_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/position_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/records_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/records_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/records_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/seek_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/seek_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/seek_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/sharing_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/sharing_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/sharing_test.cpp.o.d"
  "/work/wt/int20/tests/platform/xbase/transaction_test.cpp" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/transaction_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_xbase.dir/platform/xbase/transaction_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
