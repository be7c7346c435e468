file(REMOVE_RECURSE
  "CMakeFiles/tst_ValidationSuite_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ValidationSuite_autogen.dir/ParseCache.txt"
  "tst_ValidationSuite_autogen"
  "CMakeFiles/tst_ValidationSuite.dir/tst_ValidationSuite.cpp.o"
  "CMakeFiles/tst_ValidationSuite.dir/tst_ValidationSuite.cpp.o.d"
  "CMakeFiles/tst_ValidationSuite.dir/tst_ValidationSuite_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ValidationSuite.dir/tst_ValidationSuite_autogen/mocs_compilation.cpp.o.d"
  "tst_ValidationSuite"
  "tst_ValidationSuite.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ValidationSuite.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
