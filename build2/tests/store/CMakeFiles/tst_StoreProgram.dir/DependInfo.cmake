
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/store/tst_StoreProgram.cpp" "tests/store/CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram.cpp.o" "gcc" "tests/store/CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram.cpp.o.d"
  "/work/wt/i33/build2/tests/store/tst_StoreProgram_autogen/mocs_compilation.cpp" "tests/store/CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram_autogen/mocs_compilation.cpp.o" "gcc" "tests/store/CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/results/CMakeFiles/tarvesk_results_data.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/report/CMakeFiles/tarvesk_report.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
