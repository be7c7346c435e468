file(REMOVE_RECURSE
  "CMakeFiles/tst_CommandLine_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_CommandLine_autogen.dir/ParseCache.txt"
  "tst_CommandLine_autogen"
  "CMakeFiles/tst_CommandLine.dir/tst_CommandLine.cpp.o"
  "CMakeFiles/tst_CommandLine.dir/tst_CommandLine.cpp.o.d"
  "CMakeFiles/tst_CommandLine.dir/tst_CommandLine_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_CommandLine.dir/tst_CommandLine_autogen/mocs_compilation.cpp.o.d"
  "tst_CommandLine"
  "tst_CommandLine.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_CommandLine.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
