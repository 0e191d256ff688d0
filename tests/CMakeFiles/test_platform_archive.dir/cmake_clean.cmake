file(REMOVE_RECURSE
  "../bin/test_platform_archive"
  "../bin/test_platform_archive.pdb"
  "CMakeFiles/test_platform_archive.dir/platform/archive/archive_limits_test.cpp.o"
  "CMakeFiles/test_platform_archive.dir/platform/archive/archive_limits_test.cpp.o.d"
  "CMakeFiles/test_platform_archive.dir/platform/archive/archive_run_test.cpp.o"
  "CMakeFiles/test_platform_archive.dir/platform/archive/archive_run_test.cpp.o.d"
  "CMakeFiles/test_platform_archive.dir/platform/archive/buffer_entry_test.cpp.o"
  "CMakeFiles/test_platform_archive.dir/platform/archive/buffer_entry_test.cpp.o.d"
  "test_platform_archive[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_platform_archive.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
