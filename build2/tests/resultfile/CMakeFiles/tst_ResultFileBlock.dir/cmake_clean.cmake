file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultFileBlock_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultFileBlock_autogen.dir/ParseCache.txt"
  "tst_ResultFileBlock_autogen"
  "CMakeFiles/tst_ResultFileBlock.dir/tst_ResultFileBlock.cpp.o"
  "CMakeFiles/tst_ResultFileBlock.dir/tst_ResultFileBlock.cpp.o.d"
  "CMakeFiles/tst_ResultFileBlock.dir/tst_ResultFileBlock_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultFileBlock.dir/tst_ResultFileBlock_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultFileBlock"
  "tst_ResultFileBlock.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultFileBlock.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
