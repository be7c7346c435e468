
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/window/tst_WindowValidateCopies.cpp" "tests/window/CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies.cpp.o" "gcc" "tests/window/CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies.cpp.o.d"
  "/work/wt/i33/build2/tests/window/tst_WindowValidateCopies_autogen/mocs_compilation.cpp" "tests/window/CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies_autogen/mocs_compilation.cpp.o" "gcc" "tests/window/CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/CMakeFiles/tarvesk_window.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/session/CMakeFiles/tarvesk_session.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/output/CMakeFiles/tarvesk_output.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/session/CMakeFiles/tarvesk_record.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/validation/CMakeFiles/tarvesk_validation.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/deep/CMakeFiles/tarvesk_deep.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/compare/CMakeFiles/tarvesk_compare.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/catalogue/CMakeFiles/tarvesk_catalogue.dir/DependInfo.cmake"
  "/work/wt/i33/build2/results/CMakeFiles/tarvesk_results_store.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/placement/CMakeFiles/tarvesk_placement.dir/DependInfo.cmake"
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  "/work/wt/i33/build2/results/CMakeFiles/tarvesk_chart.dir/DependInfo.cmake"
  "/work/wt/i33/build2/results/CMakeFiles/tarvesk_results_data.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/report/CMakeFiles/tarvesk_report.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
