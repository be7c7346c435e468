
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/app/report/Report.cpp" "app/report/CMakeFiles/tarvesk_report.dir/Report.cpp.o" "gcc" "app/report/CMakeFiles/tarvesk_report.dir/Report.cpp.o.d"
  "/work/wt/i33/app/report/ReportLines.cpp" "app/report/CMakeFiles/tarvesk_report.dir/ReportLines.cpp.o" "gcc" "app/report/CMakeFiles/tarvesk_report.dir/ReportLines.cpp.o.d"
  "/work/wt/i33/app/report/SpreadAnalysis.cpp" "app/report/CMakeFiles/tarvesk_report.dir/SpreadAnalysis.cpp.o" "gcc" "app/report/CMakeFiles/tarvesk_report.dir/SpreadAnalysis.cpp.o.d"
  "/work/wt/i33/build2/app/report/tarvesk_report_autogen/mocs_compilation.cpp" "app/report/CMakeFiles/tarvesk_report.dir/tarvesk_report_autogen/mocs_compilation.cpp.o" "gcc" "app/report/CMakeFiles/tarvesk_report.dir/tarvesk_report_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
