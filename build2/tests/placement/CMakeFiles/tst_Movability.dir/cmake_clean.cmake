file(REMOVE_RECURSE
  "CMakeFiles/tst_Movability_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Movability_autogen.dir/ParseCache.txt"
  "tst_Movability_autogen"
  "CMakeFiles/tst_Movability.dir/tst_Movability.cpp.o"
  "CMakeFiles/tst_Movability.dir/tst_Movability.cpp.o.d"
  "CMakeFiles/tst_Movability.dir/tst_Movability_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Movability.dir/tst_Movability_autogen/mocs_compilation.cpp.o.d"
  "tst_Movability"
  "tst_Movability.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Movability.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
