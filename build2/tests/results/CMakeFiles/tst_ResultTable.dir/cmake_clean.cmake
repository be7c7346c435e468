file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultTable_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultTable_autogen.dir/ParseCache.txt"
  "tst_ResultTable_autogen"
  "CMakeFiles/tst_ResultTable.dir/tst_ResultTable.cpp.o"
  "CMakeFiles/tst_ResultTable.dir/tst_ResultTable.cpp.o.d"
  "CMakeFiles/tst_ResultTable.dir/tst_ResultTable_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultTable.dir/tst_ResultTable_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultTable"
  "tst_ResultTable.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultTable.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
