
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/tests/preferences/library_paths_test.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/library_paths_test.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/library_paths_test.cpp.o.d"
  "/work/wt/int20/tests/preferences/prefs_fixture.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/prefs_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/prefs_fixture.cpp.o.d"
  "/work/wt/int20/tests/preferences/publisher_prefs_test.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/publisher_prefs_test.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/publisher_prefs_test.cpp.o.d"
  "/work/wt/int20/tests/preferences/template_players_test.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/template_players_test.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/template_players_test.cpp.o.d"
  "/work/wt/int20/tests/preferences/template_prefs_test.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/template_prefs_test.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/template_prefs_test.cpp.o.d"
  "/work/wt/int20/tests/preferences/user_fixture.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/user_fixture.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/user_fixture.cpp.o.d"
  "/work/wt/int20/tests/preferences/user_settings_test.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/user_settings_test.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/user_settings_test.cpp.o.d"
  "/work/wt/int20/tests/preferences/user_startup_test.cpp" "tests/CMakeFiles/test_preferences.dir/preferences/user_startup_test.cpp.o" "gcc" "tests/CMakeFiles/test_preferences.dir/preferences/user_startup_test.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/tests/CMakeFiles/LxdTestSupport.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
