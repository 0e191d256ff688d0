
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/examples/book_list.cpp" "examples/CMakeFiles/lxd-sample-host.dir/book_list.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/book_list.cpp.o.d"
  "/work/wt/int20/examples/case_views.cpp" "examples/CMakeFiles/lxd-sample-host.dir/case_views.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/case_views.cpp.o.d"
  "/work/wt/int20/examples/display_modes_and_links.cpp" "examples/CMakeFiles/lxd-sample-host.dir/display_modes_and_links.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/display_modes_and_links.cpp.o.d"
  "/work/wt/int20/examples/dump_tables.cpp" "examples/CMakeFiles/lxd-sample-host.dir/dump_tables.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/dump_tables.cpp.o.d"
  "/work/wt/int20/examples/full_startup.cpp" "examples/CMakeFiles/lxd-sample-host.dir/full_startup.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/full_startup.cpp.o.d"
  "/work/wt/int20/examples/library_commands.cpp" "examples/CMakeFiles/lxd-sample-host.dir/library_commands.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/library_commands.cpp.o.d"
  "/work/wt/int20/examples/network_user.cpp" "examples/CMakeFiles/lxd-sample-host.dir/network_user.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/network_user.cpp.o.d"
  "/work/wt/int20/examples/sample_book.cpp" "examples/CMakeFiles/lxd-sample-host.dir/sample_book.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/sample_book.cpp.o.d"
  "/work/wt/int20/examples/sample_cases.cpp" "examples/CMakeFiles/lxd-sample-host.dir/sample_cases.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/sample_cases.cpp.o.d"
  "/work/wt/int20/examples/sample_host.cpp" "examples/CMakeFiles/lxd-sample-host.dir/sample_host.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/sample_host.cpp.o.d"
  "/work/wt/int20/examples/startup_reports.cpp" "examples/CMakeFiles/lxd-sample-host.dir/startup_reports.cpp.o" "gcc" "examples/CMakeFiles/lxd-sample-host.dir/startup_reports.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/int20/CMakeFiles/LxdData.dir/DependInfo.cmake"
  "/work/wt/int20/platform/xbase/CMakeFiles/LxdXBase.dir/DependInfo.cmake"
  "/work/wt/int20/platform/CMakeFiles/LxuUtil.dir/DependInfo.cmake"
  "/work/wt/int20/platform/CMakeFiles/LxuWin.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
