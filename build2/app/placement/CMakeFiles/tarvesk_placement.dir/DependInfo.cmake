
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/app/placement/CopyNames.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/CopyNames.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/CopyNames.cpp.o.d"
  "/work/wt/i33/app/placement/LayoutFacts.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/LayoutFacts.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/LayoutFacts.cpp.o.d"
  "/work/wt/i33/app/placement/Movability.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/Movability.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/Movability.cpp.o.d"
  "/work/wt/i33/app/placement/RoutineCopies.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/RoutineCopies.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/RoutineCopies.cpp.o.d"
  "/work/wt/i33/app/placement/RoutineFacts.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/RoutineFacts.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/RoutineFacts.cpp.o.d"
  "/work/wt/i33/app/placement/RoutinePlacements.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/RoutinePlacements.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/RoutinePlacements.cpp.o.d"
  "/work/wt/i33/build2/app/placement/tarvesk_placement_autogen/mocs_compilation.cpp" "app/placement/CMakeFiles/tarvesk_placement.dir/tarvesk_placement_autogen/mocs_compilation.cpp.o" "gcc" "app/placement/CMakeFiles/tarvesk_placement.dir/tarvesk_placement_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
