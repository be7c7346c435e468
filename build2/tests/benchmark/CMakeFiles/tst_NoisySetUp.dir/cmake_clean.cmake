file(REMOVE_RECURSE
  "CMakeFiles/tst_NoisySetUp_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_NoisySetUp_autogen.dir/ParseCache.txt"
  "tst_NoisySetUp_autogen"
  "CMakeFiles/tst_NoisySetUp.dir/tst_NoisySetUp.cpp.o"
  "CMakeFiles/tst_NoisySetUp.dir/tst_NoisySetUp.cpp.o.d"
  "CMakeFiles/tst_NoisySetUp.dir/tst_NoisySetUp_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_NoisySetUp.dir/tst_NoisySetUp_autogen/mocs_compilation.cpp.o.d"
  "tst_NoisySetUp"
  "tst_NoisySetUp.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_NoisySetUp.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
