
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/int20/bench/xbase_bench.cpp" "bench/CMakeFiles/bench_xbase_bench.dir/xbase_bench.cpp.o" "gcc" "bench/CMakeFiles/bench_xbase_bench.dir/xbase_bench.cpp.o.d"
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
