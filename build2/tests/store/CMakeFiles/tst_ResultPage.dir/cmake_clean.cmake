file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultPage_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultPage_autogen.dir/ParseCache.txt"
  "tst_ResultPage_autogen"
  "CMakeFiles/tst_ResultPage.dir/tst_ResultPage.cpp.o"
  "CMakeFiles/tst_ResultPage.dir/tst_ResultPage.cpp.o.d"
  "CMakeFiles/tst_ResultPage.dir/tst_ResultPage_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultPage.dir/tst_ResultPage_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultPage"
  "tst_ResultPage.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultPage.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
