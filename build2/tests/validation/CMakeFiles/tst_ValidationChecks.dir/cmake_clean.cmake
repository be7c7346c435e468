file(REMOVE_RECURSE
  "CMakeFiles/tst_ValidationChecks_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ValidationChecks_autogen.dir/ParseCache.txt"
  "tst_ValidationChecks_autogen"
  "CMakeFiles/tst_ValidationChecks.dir/tst_ValidationChecks.cpp.o"
  "CMakeFiles/tst_ValidationChecks.dir/tst_ValidationChecks.cpp.o.d"
  "CMakeFiles/tst_ValidationChecks.dir/tst_ValidationChecks_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ValidationChecks.dir/tst_ValidationChecks_autogen/mocs_compilation.cpp.o.d"
  "tst_ValidationChecks"
  "tst_ValidationChecks.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ValidationChecks.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
