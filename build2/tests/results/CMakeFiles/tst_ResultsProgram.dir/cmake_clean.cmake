file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultsProgram_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultsProgram_autogen.dir/ParseCache.txt"
  "tst_ResultsProgram_autogen"
  "CMakeFiles/tst_ResultsProgram.dir/tst_ResultsProgram.cpp.o"
  "CMakeFiles/tst_ResultsProgram.dir/tst_ResultsProgram.cpp.o.d"
  "CMakeFiles/tst_ResultsProgram.dir/tst_ResultsProgram_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultsProgram.dir/tst_ResultsProgram_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultsProgram"
  "tst_ResultsProgram.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultsProgram.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
