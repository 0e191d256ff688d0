file(REMOVE_RECURSE
  "CMakeFiles/VoDizavObjects.dir/src/archive_bytes.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/archive_bytes.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/entry_path.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/entry_path.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/extract_journal.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/extract_journal.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/extract_room.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/extract_room.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/extract_targets.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/extract_targets.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/extractor.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/extractor.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/handles.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/handles.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/module.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/module.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/module_state.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/module_state.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/os_text.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/os_text.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/packer.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/packer.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/progress.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/progress.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/wildcard.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/wildcard.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/zip_access.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/zip_access.cpp.o.d"
  "CMakeFiles/VoDizavObjects.dir/src/zip_layout.cpp.o"
  "CMakeFiles/VoDizavObjects.dir/src/zip_layout.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/VoDizavObjects.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
