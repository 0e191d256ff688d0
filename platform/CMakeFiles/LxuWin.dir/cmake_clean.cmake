file(REMOVE_RECURSE
  "../lib/libLxuWin.pdb"
  "../lib/libLxuWin.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/LxuWin.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
