file(REMOVE_RECURSE
  "CMakeFiles/tst_PlacementRuns_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_PlacementRuns_autogen.dir/ParseCache.txt"
  "tst_PlacementRuns_autogen"
  "CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns.cpp.o"
  "CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns.cpp.o.d"
  "CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns_autogen/mocs_compilation.cpp.o.d"
  "tst_PlacementRuns"
  "tst_PlacementRuns.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_PlacementRuns.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
