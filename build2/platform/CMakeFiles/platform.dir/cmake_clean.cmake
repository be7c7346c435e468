file(REMOVE_RECURSE
  "CMakeFiles/platform.dir/FaultGuard.cpp.o"
  "CMakeFiles/platform.dir/FaultGuard.cpp.o.d"
  "CMakeFiles/platform.dir/FileVersion.cpp.o"
  "CMakeFiles/platform.dir/FileVersion.cpp.o.d"
  "CMakeFiles/platform.dir/LockedFile.cpp.o"
  "CMakeFiles/platform.dir/LockedFile.cpp.o.d"
  "CMakeFiles/platform.dir/OsError.cpp.o"
  "CMakeFiles/platform.dir/OsError.cpp.o.d"
  "CMakeFiles/platform.dir/OsVersion.cpp.o"
  "CMakeFiles/platform.dir/OsVersion.cpp.o.d"
  "CMakeFiles/platform.dir/PerformanceCounter.cpp.o"
  "CMakeFiles/platform.dir/PerformanceCounter.cpp.o.d"
  "CMakeFiles/platform.dir/ProcessConfinement.cpp.o"
  "CMakeFiles/platform.dir/ProcessConfinement.cpp.o.d"
  "CMakeFiles/platform.dir/ProcessorSet.cpp.o"
  "CMakeFiles/platform.dir/ProcessorSet.cpp.o.d"
  "CMakeFiles/platform.dir/SystemLoad.cpp.o"
  "CMakeFiles/platform.dir/SystemLoad.cpp.o.d"
  "CMakeFiles/platform.dir/Terminal.cpp.o"
  "CMakeFiles/platform.dir/Terminal.cpp.o.d"
  "CMakeFiles/platform.dir/ThreadPriority.cpp.o"
  "CMakeFiles/platform.dir/ThreadPriority.cpp.o.d"
  "libplatform.a"
  "libplatform.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/platform.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
