file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_placement_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_placement_autogen.dir/ParseCache.txt"
  "tarvesk_placement_autogen"
  "CMakeFiles/tarvesk_placement.dir/CopyNames.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/CopyNames.cpp.o.d"
  "CMakeFiles/tarvesk_placement.dir/LayoutFacts.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/LayoutFacts.cpp.o.d"
  "CMakeFiles/tarvesk_placement.dir/Movability.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/Movability.cpp.o.d"
  "CMakeFiles/tarvesk_placement.dir/RoutineCopies.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/RoutineCopies.cpp.o.d"
  "CMakeFiles/tarvesk_placement.dir/RoutineFacts.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/RoutineFacts.cpp.o.d"
  "CMakeFiles/tarvesk_placement.dir/RoutinePlacements.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/RoutinePlacements.cpp.o.d"
  "CMakeFiles/tarvesk_placement.dir/tarvesk_placement_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_placement.dir/tarvesk_placement_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_placement.a"
  "libtarvesk_placement.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_placement.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
