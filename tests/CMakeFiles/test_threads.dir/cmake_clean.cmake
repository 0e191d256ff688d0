file(REMOVE_RECURSE
  "../bin/test_threads"
  "../bin/test_threads.pdb"
  "CMakeFiles/test_threads.dir/threads/table_threads_test.cpp.o"
  "CMakeFiles/test_threads.dir/threads/table_threads_test.cpp.o.d"
  "test_threads[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_threads.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
