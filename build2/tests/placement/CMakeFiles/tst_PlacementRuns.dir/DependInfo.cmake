
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/placement/tst_PlacementRuns.cpp" "tests/placement/CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns.cpp.o" "gcc" "tests/placement/CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns.cpp.o.d"
  "/work/wt/i33/build2/tests/placement/tst_PlacementRuns_autogen/mocs_compilation.cpp" "tests/placement/CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns_autogen/mocs_compilation.cpp.o" "gcc" "tests/placement/CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
