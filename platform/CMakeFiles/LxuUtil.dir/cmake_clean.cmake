file(REMOVE_RECURSE
  "../lib/libLxuUtil.pdb"
  "../lib/libLxuUtil.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/LxuUtil.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
