file(REMOVE_RECURSE
  "CMakeFiles/tst_RoutineCopies_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_RoutineCopies_autogen.dir/ParseCache.txt"
  "tst_RoutineCopies_autogen"
  "CMakeFiles/tst_RoutineCopies.dir/tst_RoutineCopies.cpp.o"
  "CMakeFiles/tst_RoutineCopies.dir/tst_RoutineCopies.cpp.o.d"
  "CMakeFiles/tst_RoutineCopies.dir/tst_RoutineCopies_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_RoutineCopies.dir/tst_RoutineCopies_autogen/mocs_compilation.cpp.o.d"
  "tst_RoutineCopies"
  "tst_RoutineCopies.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_RoutineCopies.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
