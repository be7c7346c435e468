
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/bench/common/RuntimeFigure.cpp" "bench/common/CMakeFiles/bench_runtime_figure.dir/RuntimeFigure.cpp.o" "gcc" "bench/common/CMakeFiles/bench_runtime_figure.dir/RuntimeFigure.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/catalogue/CMakeFiles/tarvesk_catalogue.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/placement/CMakeFiles/tarvesk_placement.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
