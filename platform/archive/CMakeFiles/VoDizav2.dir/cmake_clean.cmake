file(REMOVE_RECURSE
  "../../lib/libVoDizav2.pdb"
  "../../lib/libVoDizav2.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/VoDizav2.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
