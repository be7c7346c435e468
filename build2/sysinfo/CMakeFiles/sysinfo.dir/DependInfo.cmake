
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/sysinfo/EnvironmentTexts.cpp" "sysinfo/CMakeFiles/sysinfo.dir/EnvironmentTexts.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/EnvironmentTexts.cpp.o.d"
  "/work/wt/i33/sysinfo/JccErratum.cpp" "sysinfo/CMakeFiles/sysinfo.dir/JccErratum.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/JccErratum.cpp.o.d"
  "/work/wt/i33/sysinfo/KelvraneCPUID.cpp" "sysinfo/CMakeFiles/sysinfo.dir/KelvraneCPUID.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/KelvraneCPUID.cpp.o.d"
  "/work/wt/i33/sysinfo/ProcessorClock.cpp" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorClock.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorClock.cpp.o.d"
  "/work/wt/i33/sysinfo/ProcessorDescription.cpp" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorDescription.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorDescription.cpp.o.d"
  "/work/wt/i33/sysinfo/ProcessorNames.cpp" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorNames.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorNames.cpp.o.d"
  "/work/wt/i33/sysinfo/ProcessorTopology.cpp" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorTopology.cpp.o" "gcc" "sysinfo/CMakeFiles/sysinfo.dir/ProcessorTopology.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
