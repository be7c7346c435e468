
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/results/ResultComparisons.cpp" "results/CMakeFiles/tarvesk_results_data.dir/ResultComparisons.cpp.o" "gcc" "results/CMakeFiles/tarvesk_results_data.dir/ResultComparisons.cpp.o.d"
  "/work/wt/i33/results/ResultData.cpp" "results/CMakeFiles/tarvesk_results_data.dir/ResultData.cpp.o" "gcc" "results/CMakeFiles/tarvesk_results_data.dir/ResultData.cpp.o.d"
  "/work/wt/i33/results/ResultLayout.cpp" "results/CMakeFiles/tarvesk_results_data.dir/ResultLayout.cpp.o" "gcc" "results/CMakeFiles/tarvesk_results_data.dir/ResultLayout.cpp.o.d"
  "/work/wt/i33/results/ResultRuns.cpp" "results/CMakeFiles/tarvesk_results_data.dir/ResultRuns.cpp.o" "gcc" "results/CMakeFiles/tarvesk_results_data.dir/ResultRuns.cpp.o.d"
  "/work/wt/i33/results/ResultTable.cpp" "results/CMakeFiles/tarvesk_results_data.dir/ResultTable.cpp.o" "gcc" "results/CMakeFiles/tarvesk_results_data.dir/ResultTable.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/report/CMakeFiles/tarvesk_report.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
