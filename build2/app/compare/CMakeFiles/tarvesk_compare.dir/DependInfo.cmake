
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/app/compare/ComparisonBatch.cpp" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonBatch.cpp.o" "gcc" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonBatch.cpp.o.d"
  "/work/wt/i33/app/compare/ComparisonCopies.cpp" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonCopies.cpp.o" "gcc" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonCopies.cpp.o.d"
  "/work/wt/i33/app/compare/ComparisonRecord.cpp" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonRecord.cpp.o" "gcc" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonRecord.cpp.o.d"
  "/work/wt/i33/app/compare/ComparisonRun.cpp" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonRun.cpp.o" "gcc" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonRun.cpp.o.d"
  "/work/wt/i33/app/compare/ComparisonStatistics.cpp" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonStatistics.cpp.o" "gcc" "app/compare/CMakeFiles/tarvesk_compare.dir/ComparisonStatistics.cpp.o.d"
  "/work/wt/i33/build2/app/compare/tarvesk_compare_autogen/mocs_compilation.cpp" "app/compare/CMakeFiles/tarvesk_compare.dir/tarvesk_compare_autogen/mocs_compilation.cpp.o" "gcc" "app/compare/CMakeFiles/tarvesk_compare.dir/tarvesk_compare_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/placement/CMakeFiles/tarvesk_placement.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/catalogue/CMakeFiles/tarvesk_catalogue.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/report/CMakeFiles/tarvesk_report.dir/DependInfo.cmake"
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
