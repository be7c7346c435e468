file(REMOVE_RECURSE
  "CMakeFiles/sysinfo.dir/EnvironmentTexts.cpp.o"
  "CMakeFiles/sysinfo.dir/EnvironmentTexts.cpp.o.d"
  "CMakeFiles/sysinfo.dir/JccErratum.cpp.o"
  "CMakeFiles/sysinfo.dir/JccErratum.cpp.o.d"
  "CMakeFiles/sysinfo.dir/KelvraneCPUID.cpp.o"
  "CMakeFiles/sysinfo.dir/KelvraneCPUID.cpp.o.d"
  "CMakeFiles/sysinfo.dir/ProcessorClock.cpp.o"
  "CMakeFiles/sysinfo.dir/ProcessorClock.cpp.o.d"
  "CMakeFiles/sysinfo.dir/ProcessorDescription.cpp.o"
  "CMakeFiles/sysinfo.dir/ProcessorDescription.cpp.o.d"
  "CMakeFiles/sysinfo.dir/ProcessorNames.cpp.o"
  "CMakeFiles/sysinfo.dir/ProcessorNames.cpp.o.d"
  "CMakeFiles/sysinfo.dir/ProcessorTopology.cpp.o"
  "CMakeFiles/sysinfo.dir/ProcessorTopology.cpp.o.d"
  "libsysinfo.a"
  "libsysinfo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/sysinfo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
