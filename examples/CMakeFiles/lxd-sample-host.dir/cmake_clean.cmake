file(REMOVE_RECURSE
  "CMakeFiles/lxd-sample-host.dir/book_list.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/book_list.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/case_views.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/case_views.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/display_modes_and_links.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/display_modes_and_links.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/dump_tables.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/dump_tables.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/full_startup.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/full_startup.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/library_commands.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/library_commands.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/network_user.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/network_user.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/sample_book.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/sample_book.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/sample_cases.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/sample_cases.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/sample_host.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/sample_host.cpp.o.d"
  "CMakeFiles/lxd-sample-host.dir/startup_reports.cpp.o"
  "CMakeFiles/lxd-sample-host.dir/startup_reports.cpp.o.d"
  "lxd-sample-host"
  "lxd-sample-host.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/lxd-sample-host.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
