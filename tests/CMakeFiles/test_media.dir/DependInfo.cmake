
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/examples/sample_book.cpp" "tests/CMakeFiles/test_media.dir/__/examples/sample_book.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/__/examples/sample_book.cpp.o.d"
  "/work/wt/int20/tests/library/book_fixture.cpp" "tests/CMakeFiles/test_media.dir/library/book_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/library/book_fixture.cpp.o.d"
  "/work/wt/int20/tests/library/library_fixture.cpp" "tests/CMakeFiles/test_media.dir/library/library_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/library/library_fixture.cpp.o.d"
  "/work/wt/int20/tests/media/ami_page_test.cpp" "tests/CMakeFiles/test_media.dir/media/ami_page_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/ami_page_test.cpp.o.d"
  "/work/wt/int20/tests/media/article_fixture.cpp" "tests/CMakeFiles/test_media.dir/media/article_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/article_fixture.cpp.o.d"
  "/work/wt/int20/tests/media/article_fixture_test.cpp" "tests/CMakeFiles/test_media.dir/media/article_fixture_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/article_fixture_test.cpp.o.d"
  "/work/wt/int20/tests/media/article_notes_test.cpp" "tests/CMakeFiles/test_media.dir/media/article_notes_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/article_notes_test.cpp.o.d"
  "/work/wt/int20/tests/media/article_object_test.cpp" "tests/CMakeFiles/test_media.dir/media/article_object_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/article_object_test.cpp.o.d"
  "/work/wt/int20/tests/media/article_record_test.cpp" "tests/CMakeFiles/test_media.dir/media/article_record_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/article_record_test.cpp.o.d"
  "/work/wt/int20/tests/media/article_seams_test.cpp" "tests/CMakeFiles/test_media.dir/media/article_seams_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/article_seams_test.cpp.o.d"
  "/work/wt/int20/tests/media/book_part_test.cpp" "tests/CMakeFiles/test_media.dir/media/book_part_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/book_part_test.cpp.o.d"
  "/work/wt/int20/tests/media/content_test.cpp" "tests/CMakeFiles/test_media.dir/media/content_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/content_test.cpp.o.d"
  "/work/wt/int20/tests/media/display_mode_test.cpp" "tests/CMakeFiles/test_media.dir/media/display_mode_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/display_mode_test.cpp.o.d"
  "/work/wt/int20/tests/media/full_screen_test.cpp" "tests/CMakeFiles/test_media.dir/media/full_screen_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/full_screen_test.cpp.o.d"
  "/work/wt/int20/tests/media/hyperlinks_test.cpp" "tests/CMakeFiles/test_media.dir/media/hyperlinks_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/hyperlinks_test.cpp.o.d"
  "/work/wt/int20/tests/media/master_html_file_test.cpp" "tests/CMakeFiles/test_media.dir/media/master_html_file_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/master_html_file_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_codes_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_codes_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_codes_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_embedding_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_embedding_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_embedding_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_info_value_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_info_value_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_info_value_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_location_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_location_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_location_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_page_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_page_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_page_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_slots_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_slots_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_slots_test.cpp.o.d"
  "/work/wt/int20/tests/media/media_strings_test.cpp" "tests/CMakeFiles/test_media.dir/media/media_strings_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/media_strings_test.cpp.o.d"
  "/work/wt/int20/tests/media/navigation_test.cpp" "tests/CMakeFiles/test_media.dir/media/navigation_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/navigation_test.cpp.o.d"
  "/work/wt/int20/tests/media/page_files_test.cpp" "tests/CMakeFiles/test_media.dir/media/page_files_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/page_files_test.cpp.o.d"
  "/work/wt/int20/tests/media/page_finishing_test.cpp" "tests/CMakeFiles/test_media.dir/media/page_finishing_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/page_finishing_test.cpp.o.d"
  "/work/wt/int20/tests/media/page_utilities_test.cpp" "tests/CMakeFiles/test_media.dir/media/page_utilities_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/page_utilities_test.cpp.o.d"
  "/work/wt/int20/tests/media/paragraphs_test.cpp" "tests/CMakeFiles/test_media.dir/media/paragraphs_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/paragraphs_test.cpp.o.d"
  "/work/wt/int20/tests/media/picture_sizes_test.cpp" "tests/CMakeFiles/test_media.dir/media/picture_sizes_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/picture_sizes_test.cpp.o.d"
  "/work/wt/int20/tests/media/record_test.cpp" "tests/CMakeFiles/test_media.dir/media/record_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/record_test.cpp.o.d"
  "/work/wt/int20/tests/media/table_attributes_test.cpp" "tests/CMakeFiles/test_media.dir/media/table_attributes_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/table_attributes_test.cpp.o.d"
  "/work/wt/int20/tests/media/update_object_test.cpp" "tests/CMakeFiles/test_media.dir/media/update_object_test.cpp.o" "gcc" "tests/CMakeFiles/test_media.dir/media/update_object_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
