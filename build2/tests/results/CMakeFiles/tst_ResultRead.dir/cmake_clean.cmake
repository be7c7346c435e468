file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultRead_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultRead_autogen.dir/ParseCache.txt"
  "tst_ResultRead_autogen"
  "CMakeFiles/tst_ResultRead.dir/tst_ResultRead.cpp.o"
  "CMakeFiles/tst_ResultRead.dir/tst_ResultRead.cpp.o.d"
  "CMakeFiles/tst_ResultRead.dir/tst_ResultRead_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultRead.dir/tst_ResultRead_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultRead"
  "tst_ResultRead.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultRead.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
