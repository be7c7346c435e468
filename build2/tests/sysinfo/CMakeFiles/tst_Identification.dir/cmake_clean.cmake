file(REMOVE_RECURSE
  "CMakeFiles/tst_Identification_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Identification_autogen.dir/ParseCache.txt"
  "tst_Identification_autogen"
  "CMakeFiles/tst_Identification.dir/tst_Identification.cpp.o"
  "CMakeFiles/tst_Identification.dir/tst_Identification.cpp.o.d"
  "CMakeFiles/tst_Identification.dir/tst_Identification_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Identification.dir/tst_Identification_autogen/mocs_compilation.cpp.o.d"
  "tst_Identification"
  "tst_Identification.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Identification.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
