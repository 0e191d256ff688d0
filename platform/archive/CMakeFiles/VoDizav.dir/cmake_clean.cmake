file(REMOVE_RECURSE
  "../../lib/libVoDizav.pdb"
  "../../lib/libVoDizav.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/VoDizav.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
