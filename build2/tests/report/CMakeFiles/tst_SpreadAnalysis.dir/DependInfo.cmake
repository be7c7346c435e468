
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/report/tst_SpreadAnalysis.cpp" "tests/report/CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis.cpp.o" "gcc" "tests/report/CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis.cpp.o.d"
  "/work/wt/i33/build2/tests/report/tst_SpreadAnalysis_autogen/mocs_compilation.cpp" "tests/report/CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis_autogen/mocs_compilation.cpp.o" "gcc" "tests/report/CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/report/CMakeFiles/tarvesk_report.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
