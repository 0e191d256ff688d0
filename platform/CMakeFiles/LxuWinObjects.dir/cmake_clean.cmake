file(REMOVE_RECURSE
  "CMakeFiles/LxuWinObjects.dir/win/src/windows.cpp.o"
  "CMakeFiles/LxuWinObjects.dir/win/src/windows.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/LxuWinObjects.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
