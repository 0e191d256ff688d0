
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/platform/xbase/src/cdx_build.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_build.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_build.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_check.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_check.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_check.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_file.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_file.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_file.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_header.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_header.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_header.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_node.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_node.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_node.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_node_cache.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_node_cache.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_node_cache.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_tree.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_tree.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_tree.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/cdx_write_hook.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_write_hook.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/cdx_write_hook.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/data_create.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_create.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_create.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/data_fields.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_fields.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_fields.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/data_open.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_open.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_open.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/data_pack.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_pack.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_pack.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/data_records.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_records.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_records.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/data_write.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_write.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/data_write.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/date4.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/date4.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/date4.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/dbf_header.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/dbf_header.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/dbf_header.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/engine.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/engine.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/engine.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/expr_eval.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/expr_eval.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/expr_eval.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/expr_parser.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/expr_parser.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/expr_parser.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/file_locks.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/file_locks.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/file_locks.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/file_map.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/file_map.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/file_map.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/handle_registry.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/handle_registry.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/handle_registry.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_errors.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_errors.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_errors.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_file.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_file.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_file.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_keys.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_keys.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_keys.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_maintain.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_maintain.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_maintain.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_position.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_position.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_position.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_repair.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_repair.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_repair.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_stub_data.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_stub_data.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_stub_data.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_tags.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_tags.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_tags.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/index_transaction.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_transaction.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/index_transaction.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/memo_file.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/memo_file.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/memo_file.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/os_files.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/os_files.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/os_files.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/pack_step_hook.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/pack_step_hook.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/pack_step_hook.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/pack_temps.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/pack_temps.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/pack_temps.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/seek.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/seek.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/seek.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/tag_api.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/tag_api.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/tag_api.cpp.o.d"
  "/work/wt/int20/platform/xbase/src/tag_navigate.cpp" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/tag_navigate.cpp.o" "gcc" "platform/xbase/CMakeFiles/LxdXBaseObjects.dir/src/tag_navigate.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
