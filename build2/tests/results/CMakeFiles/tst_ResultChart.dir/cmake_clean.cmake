file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultChart_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultChart_autogen.dir/ParseCache.txt"
  "tst_ResultChart_autogen"
  "CMakeFiles/tst_ResultChart.dir/tst_ResultChart.cpp.o"
  "CMakeFiles/tst_ResultChart.dir/tst_ResultChart.cpp.o.d"
  "CMakeFiles/tst_ResultChart.dir/tst_ResultChart_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultChart.dir/tst_ResultChart_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultChart"
  "tst_ResultChart.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultChart.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
