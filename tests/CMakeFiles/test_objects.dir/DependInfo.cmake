
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/objects/data_object_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/data_object_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/data_object_test.cpp.o.d"
  "/work/wt/int20/tests/objects/do_map_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/do_map_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/do_map_test.cpp.o.d"
  "/work/wt/int20/tests/objects/factory_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/factory_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/factory_test.cpp.o.d"
  "/work/wt/int20/tests/objects/grouped_tree_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/grouped_tree_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/grouped_tree_test.cpp.o.d"
  "/work/wt/int20/tests/objects/idlist_blob_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/idlist_blob_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/idlist_blob_test.cpp.o.d"
  "/work/wt/int20/tests/objects/idlist_supplier_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/idlist_supplier_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/idlist_supplier_test.cpp.o.d"
  "/work/wt/int20/tests/objects/ids_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/ids_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/ids_test.cpp.o.d"
  "/work/wt/int20/tests/objects/media_objects_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/media_objects_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/media_objects_test.cpp.o.d"
  "/work/wt/int20/tests/objects/merge_list_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/merge_list_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/merge_list_test.cpp.o.d"
  "/work/wt/int20/tests/objects/merge_position_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/merge_position_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/merge_position_test.cpp.o.d"
  "/work/wt/int20/tests/objects/supplier_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/supplier_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/supplier_test.cpp.o.d"
  "/work/wt/int20/tests/objects/tag_list_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/tag_list_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/tag_list_test.cpp.o.d"
  "/work/wt/int20/tests/objects/tree_edit_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/tree_edit_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/tree_edit_test.cpp.o.d"
  "/work/wt/int20/tests/objects/tree_object_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/tree_object_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/tree_object_test.cpp.o.d"
  "/work/wt/int20/tests/objects/tree_walk_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/tree_walk_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/tree_walk_test.cpp.o.d"
  "/work/wt/int20/tests/objects/value_list_test.cpp" "tests/CMakeFiles/test_objects.dir/objects/value_list_test.cpp.o" "gcc" "tests/CMakeFiles/test_objects.dir/objects/value_list_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
