
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/app/session/CommandLine.cpp" "app/session/CMakeFiles/tarvesk_session.dir/CommandLine.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/CommandLine.cpp.o.d"
  "/work/wt/i33/app/session/ComparisonCommand.cpp" "app/session/CMakeFiles/tarvesk_session.dir/ComparisonCommand.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/ComparisonCommand.cpp.o.d"
  "/work/wt/i33/app/session/ConsoleView.cpp" "app/session/CMakeFiles/tarvesk_session.dir/ConsoleView.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/ConsoleView.cpp.o.d"
  "/work/wt/i33/app/session/EntryLayout.cpp" "app/session/CMakeFiles/tarvesk_session.dir/EntryLayout.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/EntryLayout.cpp.o.d"
  "/work/wt/i33/app/session/Progress.cpp" "app/session/CMakeFiles/tarvesk_session.dir/Progress.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/Progress.cpp.o.d"
  "/work/wt/i33/app/session/RunSettings.cpp" "app/session/CMakeFiles/tarvesk_session.dir/RunSettings.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/RunSettings.cpp.o.d"
  "/work/wt/i33/app/session/Session.cpp" "app/session/CMakeFiles/tarvesk_session.dir/Session.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/Session.cpp.o.d"
  "/work/wt/i33/app/session/Unattended.cpp" "app/session/CMakeFiles/tarvesk_session.dir/Unattended.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/Unattended.cpp.o.d"
  "/work/wt/i33/app/worker/BenchmarkMessages.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/BenchmarkMessages.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/BenchmarkMessages.cpp.o.d"
  "/work/wt/i33/app/worker/ComparisonMessages.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ComparisonMessages.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ComparisonMessages.cpp.o.d"
  "/work/wt/i33/app/worker/ComparisonWorker.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ComparisonWorker.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ComparisonWorker.cpp.o.d"
  "/work/wt/i33/app/worker/ParallelValidation.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ParallelValidation.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ParallelValidation.cpp.o.d"
  "/work/wt/i33/app/worker/ProbeMessages.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ProbeMessages.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ProbeMessages.cpp.o.d"
  "/work/wt/i33/app/worker/ValidationMessages.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ValidationMessages.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ValidationMessages.cpp.o.d"
  "/work/wt/i33/app/worker/ValidationWorker.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ValidationWorker.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/ValidationWorker.cpp.o.d"
  "/work/wt/i33/app/worker/WorkerJobs.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/WorkerJobs.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/WorkerJobs.cpp.o.d"
  "/work/wt/i33/app/worker/WorkerProcess.cpp" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/WorkerProcess.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/__/worker/WorkerProcess.cpp.o.d"
  "/work/wt/i33/build2/app/session/tarvesk_session_autogen/mocs_compilation.cpp" "app/session/CMakeFiles/tarvesk_session.dir/tarvesk_session_autogen/mocs_compilation.cpp.o" "gcc" "app/session/CMakeFiles/tarvesk_session.dir/tarvesk_session_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/session/CMakeFiles/tarvesk_record.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/output/CMakeFiles/tarvesk_output.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/validation/CMakeFiles/tarvesk_validation.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/deep/CMakeFiles/tarvesk_deep.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/compare/CMakeFiles/tarvesk_compare.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/report/CMakeFiles/tarvesk_report.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/results/CMakeFiles/tarvesk_results_store.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/placement/CMakeFiles/tarvesk_placement.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/catalogue/CMakeFiles/tarvesk_catalogue.dir/DependInfo.cmake"
  "/work/wt/i33/build2/results/CMakeFiles/tarvesk_results_data.dir/DependInfo.cmake"
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
