
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/platform/util/clean_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/clean_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/clean_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/codepage_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/codepage_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/codepage_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/date_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/date_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/date_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/disk_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/disk_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/disk_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/engine_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/engine_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/engine_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/exception_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/exception_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/exception_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/file_change_lock_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/file_change_lock_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/file_change_lock_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/files_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/files_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/files_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/ini_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/ini_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/ini_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/jpeg_info_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/jpeg_info_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/jpeg_info_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/numbers_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/numbers_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/numbers_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/paths_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/paths_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/paths_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/process_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/process_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/process_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/product_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/product_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/product_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/rcstring_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/rcstring_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/rcstring_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/registry_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/registry_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/registry_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/semaphore_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/semaphore_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/semaphore_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/settings_files_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/settings_files_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/settings_files_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/text_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/text_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/text_test.cpp.o.d"
  "/work/wt/int20/tests/platform/util/version_test.cpp" "tests/CMakeFiles/test_platform_util.dir/platform/util/version_test.cpp.o" "gcc" "tests/CMakeFiles/test_platform_util.dir/platform/util/version_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
