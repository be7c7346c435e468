
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/platform/FaultGuard.cpp" "platform/CMakeFiles/platform.dir/FaultGuard.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/FaultGuard.cpp.o.d"
  "/work/wt/i33/platform/FileVersion.cpp" "platform/CMakeFiles/platform.dir/FileVersion.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/FileVersion.cpp.o.d"
  "/work/wt/i33/platform/LockedFile.cpp" "platform/CMakeFiles/platform.dir/LockedFile.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/LockedFile.cpp.o.d"
  "/work/wt/i33/platform/OsError.cpp" "platform/CMakeFiles/platform.dir/OsError.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/OsError.cpp.o.d"
  "/work/wt/i33/platform/OsVersion.cpp" "platform/CMakeFiles/platform.dir/OsVersion.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/OsVersion.cpp.o.d"
  "/work/wt/i33/platform/PerformanceCounter.cpp" "platform/CMakeFiles/platform.dir/PerformanceCounter.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/PerformanceCounter.cpp.o.d"
  "/work/wt/i33/platform/ProcessConfinement.cpp" "platform/CMakeFiles/platform.dir/ProcessConfinement.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/ProcessConfinement.cpp.o.d"
  "/work/wt/i33/platform/ProcessorSet.cpp" "platform/CMakeFiles/platform.dir/ProcessorSet.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/ProcessorSet.cpp.o.d"
  "/work/wt/i33/platform/SystemLoad.cpp" "platform/CMakeFiles/platform.dir/SystemLoad.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/SystemLoad.cpp.o.d"
  "/work/wt/i33/platform/Terminal.cpp" "platform/CMakeFiles/platform.dir/Terminal.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/Terminal.cpp.o.d"
  "/work/wt/i33/platform/ThreadPriority.cpp" "platform/CMakeFiles/platform.dir/ThreadPriority.cpp.o" "gcc" "platform/CMakeFiles/platform.dir/ThreadPriority.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
