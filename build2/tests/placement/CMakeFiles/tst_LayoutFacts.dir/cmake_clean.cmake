file(REMOVE_RECURSE
  "CMakeFiles/tst_LayoutFacts_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_LayoutFacts_autogen.dir/ParseCache.txt"
  "tst_LayoutFacts_autogen"
  "CMakeFiles/tst_LayoutFacts.dir/tst_LayoutFacts.cpp.o"
  "CMakeFiles/tst_LayoutFacts.dir/tst_LayoutFacts.cpp.o.d"
  "CMakeFiles/tst_LayoutFacts.dir/tst_LayoutFacts_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_LayoutFacts.dir/tst_LayoutFacts_autogen/mocs_compilation.cpp.o.d"
  "tst_LayoutFacts"
  "tst_LayoutFacts.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_LayoutFacts.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
