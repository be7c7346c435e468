file(REMOVE_RECURSE
  "CMakeFiles/tst_DeepCatalogue_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_DeepCatalogue_autogen.dir/ParseCache.txt"
  "tst_DeepCatalogue_autogen"
  "CMakeFiles/tst_DeepCatalogue.dir/tst_DeepCatalogue.cpp.o"
  "CMakeFiles/tst_DeepCatalogue.dir/tst_DeepCatalogue.cpp.o.d"
  "CMakeFiles/tst_DeepCatalogue.dir/tst_DeepCatalogue_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_DeepCatalogue.dir/tst_DeepCatalogue_autogen/mocs_compilation.cpp.o.d"
  "tst_DeepCatalogue"
  "tst_DeepCatalogue.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_DeepCatalogue.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
