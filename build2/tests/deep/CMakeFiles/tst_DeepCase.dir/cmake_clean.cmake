file(REMOVE_RECURSE
  "CMakeFiles/tst_DeepCase_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_DeepCase_autogen.dir/ParseCache.txt"
  "tst_DeepCase_autogen"
  "CMakeFiles/tst_DeepCase.dir/tst_DeepCase.cpp.o"
  "CMakeFiles/tst_DeepCase.dir/tst_DeepCase.cpp.o.d"
  "CMakeFiles/tst_DeepCase.dir/tst_DeepCase_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_DeepCase.dir/tst_DeepCase_autogen/mocs_compilation.cpp.o.d"
  "tst_DeepCase"
  "tst_DeepCase.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_DeepCase.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
