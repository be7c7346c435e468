file(REMOVE_RECURSE
  "CMakeFiles/tst_Reporters_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Reporters_autogen.dir/ParseCache.txt"
  "tst_Reporters_autogen"
  "CMakeFiles/tst_Reporters.dir/tst_Reporters.cpp.o"
  "CMakeFiles/tst_Reporters.dir/tst_Reporters.cpp.o.d"
  "CMakeFiles/tst_Reporters.dir/tst_Reporters_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Reporters.dir/tst_Reporters_autogen/mocs_compilation.cpp.o.d"
  "tst_Reporters"
  "tst_Reporters.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Reporters.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
