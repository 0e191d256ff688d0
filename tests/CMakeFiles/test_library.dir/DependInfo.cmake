
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/library/article_briefcase_row_test.cpp" "tests/CMakeFiles/test_library.dir/library/article_briefcase_row_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/article_briefcase_row_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_attribs_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_attribs_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_attribs_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_desk_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_desk_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_desk_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_fixture.cpp" "tests/CMakeFiles/test_library.dir/library/book_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_fixture.cpp.o.d"
  "/work/wt/int20/tests/library/book_input_files_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_input_files_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_input_files_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_list_fixture.cpp" "tests/CMakeFiles/test_library.dir/library/book_list_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_list_fixture.cpp.o.d"
  "/work/wt/int20/tests/library/book_list_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_list_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_list_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_maintenance_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_maintenance_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_maintenance_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_open_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_open_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_open_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_record_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_record_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_record_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_seams_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_seams_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_seams_test.cpp.o.d"
  "/work/wt/int20/tests/library/book_suppliers_test.cpp" "tests/CMakeFiles/test_library.dir/library/book_suppliers_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/book_suppliers_test.cpp.o.d"
  "/work/wt/int20/tests/library/bookcase_test.cpp" "tests/CMakeFiles/test_library.dir/library/bookcase_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/bookcase_test.cpp.o.d"
  "/work/wt/int20/tests/library/briefcase_conversion_test.cpp" "tests/CMakeFiles/test_library.dir/library/briefcase_conversion_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/briefcase_conversion_test.cpp.o.d"
  "/work/wt/int20/tests/library/briefcase_test.cpp" "tests/CMakeFiles/test_library.dir/library/briefcase_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/briefcase_test.cpp.o.d"
  "/work/wt/int20/tests/library/cases_fixture.cpp" "tests/CMakeFiles/test_library.dir/library/cases_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/cases_fixture.cpp.o.d"
  "/work/wt/int20/tests/library/highlights_test.cpp" "tests/CMakeFiles/test_library.dir/library/highlights_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/highlights_test.cpp.o.d"
  "/work/wt/int20/tests/library/host_callbacks_test.cpp" "tests/CMakeFiles/test_library.dir/library/host_callbacks_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/host_callbacks_test.cpp.o.d"
  "/work/wt/int20/tests/library/lib_objects_fixture.cpp" "tests/CMakeFiles/test_library.dir/library/lib_objects_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/lib_objects_fixture.cpp.o.d"
  "/work/wt/int20/tests/library/library_articles_test.cpp" "tests/CMakeFiles/test_library.dir/library/library_articles_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/library_articles_test.cpp.o.d"
  "/work/wt/int20/tests/library/library_books_test.cpp" "tests/CMakeFiles/test_library.dir/library/library_books_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/library_books_test.cpp.o.d"
  "/work/wt/int20/tests/library/library_fixture.cpp" "tests/CMakeFiles/test_library.dir/library/library_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/library_fixture.cpp.o.d"
  "/work/wt/int20/tests/library/library_table_test.cpp" "tests/CMakeFiles/test_library.dir/library/library_table_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/library_table_test.cpp.o.d"
  "/work/wt/int20/tests/library/network_users_test.cpp" "tests/CMakeFiles/test_library.dir/library/network_users_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/network_users_test.cpp.o.d"
  "/work/wt/int20/tests/library/packages_test.cpp" "tests/CMakeFiles/test_library.dir/library/packages_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/packages_test.cpp.o.d"
  "/work/wt/int20/tests/library/paths_test.cpp" "tests/CMakeFiles/test_library.dir/library/paths_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/paths_test.cpp.o.d"
  "/work/wt/int20/tests/library/purge_cases_test.cpp" "tests/CMakeFiles/test_library.dir/library/purge_cases_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/purge_cases_test.cpp.o.d"
  "/work/wt/int20/tests/library/search_control_test.cpp" "tests/CMakeFiles/test_library.dir/library/search_control_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/search_control_test.cpp.o.d"
  "/work/wt/int20/tests/library/search_support_test.cpp" "tests/CMakeFiles/test_library.dir/library/search_support_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/search_support_test.cpp.o.d"
  "/work/wt/int20/tests/library/shelves_binders_test.cpp" "tests/CMakeFiles/test_library.dir/library/shelves_binders_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/shelves_binders_test.cpp.o.d"
  "/work/wt/int20/tests/library/startup_modes_test.cpp" "tests/CMakeFiles/test_library.dir/library/startup_modes_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/startup_modes_test.cpp.o.d"
  "/work/wt/int20/tests/library/startup_test.cpp" "tests/CMakeFiles/test_library.dir/library/startup_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/startup_test.cpp.o.d"
  "/work/wt/int20/tests/library/templates_test.cpp" "tests/CMakeFiles/test_library.dir/library/templates_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/templates_test.cpp.o.d"
  "/work/wt/int20/tests/library/version_check_test.cpp" "tests/CMakeFiles/test_library.dir/library/version_check_test.cpp.o" "gcc" "tests/CMakeFiles/test_library.dir/library/version_check_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
