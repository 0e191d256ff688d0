file(REMOVE_RECURSE
  "lib/libLxdData.pdb"
  "lib/libLxdData.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/LxdData.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
