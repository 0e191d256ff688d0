
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/platform/util/src/attrib_parse.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/attrib_parse.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/attrib_parse.cpp.o.d"
  "/work/wt/int20/platform/util/src/clean.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/clean.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/clean.cpp.o.d"
  "/work/wt/int20/platform/util/src/codepage.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/codepage.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/codepage.cpp.o.d"
  "/work/wt/int20/platform/util/src/compress_progress.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/compress_progress.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/compress_progress.cpp.o.d"
  "/work/wt/int20/platform/util/src/config.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/config.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/config.cpp.o.d"
  "/work/wt/int20/platform/util/src/date.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/date.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/date.cpp.o.d"
  "/work/wt/int20/platform/util/src/disk.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/disk.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/disk.cpp.o.d"
  "/work/wt/int20/platform/util/src/dolist.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/dolist.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/dolist.cpp.o.d"
  "/work/wt/int20/platform/util/src/embedded_parser.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/embedded_parser.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/embedded_parser.cpp.o.d"
  "/work/wt/int20/platform/util/src/engine.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/engine.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/engine.cpp.o.d"
  "/work/wt/int20/platform/util/src/exception.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/exception.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/exception.cpp.o.d"
  "/work/wt/int20/platform/util/src/filechangelock.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filechangelock.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filechangelock.cpp.o.d"
  "/work/wt/int20/platform/util/src/filecopy.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filecopy.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filecopy.cpp.o.d"
  "/work/wt/int20/platform/util/src/filelist.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filelist.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filelist.cpp.o.d"
  "/work/wt/int20/platform/util/src/fileops.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/fileops.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/fileops.cpp.o.d"
  "/work/wt/int20/platform/util/src/files.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/files.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/files.cpp.o.d"
  "/work/wt/int20/platform/util/src/filetext.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filetext.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/filetext.cpp.o.d"
  "/work/wt/int20/platform/util/src/html_clean.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_clean.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_clean.cpp.o.d"
  "/work/wt/int20/platform/util/src/html_entities.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_entities.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_entities.cpp.o.d"
  "/work/wt/int20/platform/util/src/html_parse.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_parse.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_parse.cpp.o.d"
  "/work/wt/int20/platform/util/src/html_scan.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_scan.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/html_scan.cpp.o.d"
  "/work/wt/int20/platform/util/src/ini.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/ini.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/ini.cpp.o.d"
  "/work/wt/int20/platform/util/src/inifile.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/inifile.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/inifile.cpp.o.d"
  "/work/wt/int20/platform/util/src/initext.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/initext.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/initext.cpp.o.d"
  "/work/wt/int20/platform/util/src/jpeg_info.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/jpeg_info.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/jpeg_info.cpp.o.d"
  "/work/wt/int20/platform/util/src/langpath.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/langpath.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/langpath.cpp.o.d"
  "/work/wt/int20/platform/util/src/lockfolder.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/lockfolder.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/lockfolder.cpp.o.d"
  "/work/wt/int20/platform/util/src/names.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/names.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/names.cpp.o.d"
  "/work/wt/int20/platform/util/src/numbers.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/numbers.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/numbers.cpp.o.d"
  "/work/wt/int20/platform/util/src/ospath.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/ospath.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/ospath.cpp.o.d"
  "/work/wt/int20/platform/util/src/parse_utils.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/parse_utils.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/parse_utils.cpp.o.d"
  "/work/wt/int20/platform/util/src/paths.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/paths.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/paths.cpp.o.d"
  "/work/wt/int20/platform/util/src/plain_forms.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/plain_forms.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/plain_forms.cpp.o.d"
  "/work/wt/int20/platform/util/src/process.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/process.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/process.cpp.o.d"
  "/work/wt/int20/platform/util/src/product.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/product.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/product.cpp.o.d"
  "/work/wt/int20/platform/util/src/rawfile.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/rawfile.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/rawfile.cpp.o.d"
  "/work/wt/int20/platform/util/src/rcstring.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/rcstring.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/rcstring.cpp.o.d"
  "/work/wt/int20/platform/util/src/registration.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/registration.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/registration.cpp.o.d"
  "/work/wt/int20/platform/util/src/registry.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/registry.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/registry.cpp.o.d"
  "/work/wt/int20/platform/util/src/registryuser.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/registryuser.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/registryuser.cpp.o.d"
  "/work/wt/int20/platform/util/src/secret.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/secret.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/secret.cpp.o.d"
  "/work/wt/int20/platform/util/src/semaphore.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/semaphore.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/semaphore.cpp.o.d"
  "/work/wt/int20/platform/util/src/tablefiles.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/tablefiles.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/tablefiles.cpp.o.d"
  "/work/wt/int20/platform/util/src/text.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/text.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/text.cpp.o.d"
  "/work/wt/int20/platform/util/src/utf8.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/utf8.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/utf8.cpp.o.d"
  "/work/wt/int20/platform/util/src/version.cpp" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/version.cpp.o" "gcc" "platform/CMakeFiles/LxuUtilObjects.dir/util/src/version.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
