file(REMOVE_RECURSE
  "CMakeFiles/LxdTestSupport.dir/support/media_codes_ini.cpp.o"
  "CMakeFiles/LxdTestSupport.dir/support/media_codes_ini.cpp.o.d"
  "CMakeFiles/LxdTestSupport.dir/support/test_support.cpp.o"
  "CMakeFiles/LxdTestSupport.dir/support/test_support.cpp.o.d"
  "libLxdTestSupport.a"
  "libLxdTestSupport.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/LxdTestSupport.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
