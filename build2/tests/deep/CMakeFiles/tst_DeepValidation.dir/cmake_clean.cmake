file(REMOVE_RECURSE
  "CMakeFiles/tst_DeepValidation_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_DeepValidation_autogen.dir/ParseCache.txt"
  "tst_DeepValidation_autogen"
  "CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation.cpp.o"
  "CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation.cpp.o.d"
  "CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation_autogen/mocs_compilation.cpp.o.d"
  "tst_DeepValidation"
  "tst_DeepValidation.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_DeepValidation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
