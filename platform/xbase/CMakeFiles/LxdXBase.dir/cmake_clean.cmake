file(REMOVE_RECURSE
  "../../lib/libLxdXBase.pdb"
  "../../lib/libLxdXBase.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/LxdXBase.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
