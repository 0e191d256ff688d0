file(REMOVE_RECURSE
  "../bin/test_preferences"
  "../bin/test_preferences.pdb"
  "CMakeFiles/test_preferences.dir/preferences/library_paths_test.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/library_paths_test.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/prefs_fixture.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/prefs_fixture.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/publisher_prefs_test.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/publisher_prefs_test.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/template_players_test.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/template_players_test.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/template_prefs_test.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/template_prefs_test.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/user_fixture.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/user_fixture.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/user_settings_test.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/user_settings_test.cpp.o.d"
  "CMakeFiles/test_preferences.dir/preferences/user_startup_test.cpp.o"
  "CMakeFiles/test_preferences.dir/preferences/user_startup_test.cpp.o.d"
  "test_preferences[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/test_preferences.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
