
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/storage/compress_archive_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/compress_archive_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/compress_archive_test.cpp.o.d"
  "/work/wt/int20/tests/storage/compress_limits_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/compress_limits_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/compress_limits_test.cpp.o.d"
  "/work/wt/int20/tests/storage/compress_memo_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/compress_memo_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/compress_memo_test.cpp.o.d"
  "/work/wt/int20/tests/storage/compress_unsafe_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/compress_unsafe_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/compress_unsafe_test.cpp.o.d"
  "/work/wt/int20/tests/storage/layout_constants_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/layout_constants_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/layout_constants_test.cpp.o.d"
  "/work/wt/int20/tests/storage/lqtable_fill_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/lqtable_fill_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/lqtable_fill_test.cpp.o.d"
  "/work/wt/int20/tests/storage/lqtable_index_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/lqtable_index_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/lqtable_index_test.cpp.o.d"
  "/work/wt/int20/tests/storage/lqtable_vocabulary_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/lqtable_vocabulary_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/lqtable_vocabulary_test.cpp.o.d"
  "/work/wt/int20/tests/storage/preferences_store_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/preferences_store_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/preferences_store_test.cpp.o.d"
  "/work/wt/int20/tests/storage/preferences_table_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/preferences_table_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/preferences_table_test.cpp.o.d"
  "/work/wt/int20/tests/storage/table_find_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/table_find_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/table_find_test.cpp.o.d"
  "/work/wt/int20/tests/storage/table_layout_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/table_layout_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/table_layout_test.cpp.o.d"
  "/work/wt/int20/tests/storage/table_open_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/table_open_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/table_open_test.cpp.o.d"
  "/work/wt/int20/tests/storage/table_records_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/table_records_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/table_records_test.cpp.o.d"
  "/work/wt/int20/tests/storage/table_setup_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/table_setup_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/table_setup_test.cpp.o.d"
  "/work/wt/int20/tests/storage/table_storage_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/table_storage_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/table_storage_test.cpp.o.d"
  "/work/wt/int20/tests/storage/text_files_test.cpp" "tests/CMakeFiles/test_storage.dir/storage/text_files_test.cpp.o" "gcc" "tests/CMakeFiles/test_storage.dir/storage/text_files_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
