# CMake generated Testfile for 
# Source directory: /work/wt/int20/tests
# Build directory: /work/wt/int20/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/int20/tests/test_library[1]_include.cmake")
include("/work/wt/int20/tests/test_media[1]_include.cmake")
include("/work/wt/int20/tests/test_objects[1]_include.cmake")
include("/work/wt/int20/tests/test_platform_archive[1]_include.cmake")
include("/work/wt/int20/tests/test_platform_html[1]_include.cmake")
include("/work/wt/int20/tests/test_platform_util[1]_include.cmake")
include("/work/wt/int20/tests/test_platform_xbase[1]_include.cmake")
include("/work/wt/int20/tests/test_preferences[1]_include.cmake")
include("/work/wt/int20/tests/test_storage[1]_include.cmake")
include("/work/wt/int20/tests/test_threads[1]_include.cmake")
add_test([=[export_check]=] "/work/wt/int20/scripts/check_exports.sh" "/work/wt/int20/lib/libLxdData.so=LxdTableCodebase::LxdTableCodebase()" "/work/wt/int20/lib/libLxuUtil.so=WstrToLower(" "/work/wt/int20/lib/libLxuWin.so=LoadLibraryA(" "/work/wt/int20/lib/libLxdXBase.so=d4open(" "/work/wt/int20/lib/libVoDizav.so=cxInit" "/work/wt/int20/lib/libVoDizav2.so=cxInit")
set_tests_properties([=[export_check]=] PROPERTIES  LABELS "exports" _BACKTRACE_TRIPLES "/work/wt/int20/tests/CMakeLists.txt;48;add_test;/work/wt/int20/tests/CMakeLists.txt;0;")
add_test([=[threads_tsan]=] "/work/wt/int20/scripts/tsan.sh" "/work/wt/int20/tsan-build")
set_tests_properties([=[threads_tsan]=] PROPERTIES  LABELS "tsan" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/int20/tests/CMakeLists.txt;61;add_test;/work/wt/int20/tests/CMakeLists.txt;0;")
add_test([=[fuzz_smoke]=] "/work/wt/int20/scripts/fuzz.sh" "/work/wt/int20/fuzz-build")
set_tests_properties([=[fuzz_smoke]=] PROPERTIES  RUN_SERIAL "FALSE" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/int20/tests/CMakeLists.txt;68;add_test;/work/wt/int20/tests/CMakeLists.txt;0;")
