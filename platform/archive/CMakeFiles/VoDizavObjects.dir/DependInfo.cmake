
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/platform/archive/src/archive_bytes.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/archive_bytes.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/archive_bytes.cpp.o.d"
  "/work/wt/int20/platform/archive/src/entry_path.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/entry_path.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/entry_path.cpp.o.d"
  "/work/wt/int20/platform/archive/src/extract_journal.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extract_journal.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extract_journal.cpp.o.d"
  "/work/wt/int20/platform/archive/src/extract_room.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extract_room.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extract_room.cpp.o.d"
  "/work/wt/int20/platform/archive/src/extract_targets.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extract_targets.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extract_targets.cpp.o.d"
  "/work/wt/int20/platform/archive/src/extractor.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extractor.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/extractor.cpp.o.d"
  "/work/wt/int20/platform/archive/src/handles.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/handles.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/handles.cpp.o.d"
  "/work/wt/int20/platform/archive/src/module.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/module.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/module.cpp.o.d"
  "/work/wt/int20/platform/archive/src/module_state.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/module_state.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/module_state.cpp.o.d"
  "/work/wt/int20/platform/archive/src/os_text.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/os_text.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/os_text.cpp.o.d"
  "/work/wt/int20/platform/archive/src/packer.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/packer.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/packer.cpp.o.d"
  "/work/wt/int20/platform/archive/src/progress.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/progress.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/progress.cpp.o.d"
  "/work/wt/int20/platform/archive/src/wildcard.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/wildcard.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/wildcard.cpp.o.d"
  "/work/wt/int20/platform/archive/src/zip_access.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/zip_access.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/zip_access.cpp.o.d"
  "/work/wt/int20/platform/archive/src/zip_layout.cpp" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/zip_layout.cpp.o" "gcc" "platform/archive/CMakeFiles/VoDizavObjects.dir/src/zip_layout.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
