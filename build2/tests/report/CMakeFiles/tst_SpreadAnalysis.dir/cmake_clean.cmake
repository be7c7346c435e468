file(REMOVE_RECURSE
  "CMakeFiles/tst_SpreadAnalysis_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_SpreadAnalysis_autogen.dir/ParseCache.txt"
  "tst_SpreadAnalysis_autogen"
  "CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis.cpp.o"
  "CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis.cpp.o.d"
  "CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis_autogen/mocs_compilation.cpp.o.d"
  "tst_SpreadAnalysis"
  "tst_SpreadAnalysis.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_SpreadAnalysis.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
