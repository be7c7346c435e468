file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowFloorTiming_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowFloorTiming_autogen.dir/ParseCache.txt"
  "tst_WindowFloorTiming_autogen"
  "CMakeFiles/tst_WindowFloorTiming.dir/tst_WindowFloorTiming.cpp.o"
  "CMakeFiles/tst_WindowFloorTiming.dir/tst_WindowFloorTiming.cpp.o.d"
  "CMakeFiles/tst_WindowFloorTiming.dir/tst_WindowFloorTiming_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowFloorTiming.dir/tst_WindowFloorTiming_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowFloorTiming"
  "tst_WindowFloorTiming.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowFloorTiming.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
