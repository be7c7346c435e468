file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultFileConcurrency_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultFileConcurrency_autogen.dir/ParseCache.txt"
  "tst_ResultFileConcurrency_autogen"
  "CMakeFiles/tst_ResultFileConcurrency.dir/tst_ResultFileConcurrency.cpp.o"
  "CMakeFiles/tst_ResultFileConcurrency.dir/tst_ResultFileConcurrency.cpp.o.d"
  "CMakeFiles/tst_ResultFileConcurrency.dir/tst_ResultFileConcurrency_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultFileConcurrency.dir/tst_ResultFileConcurrency_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultFileConcurrency"
  "tst_ResultFileConcurrency.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultFileConcurrency.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
