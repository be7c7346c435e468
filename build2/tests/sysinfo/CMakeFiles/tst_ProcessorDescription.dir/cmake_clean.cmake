file(REMOVE_RECURSE
  "CMakeFiles/tst_ProcessorDescription_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ProcessorDescription_autogen.dir/ParseCache.txt"
  "tst_ProcessorDescription_autogen"
  "CMakeFiles/tst_ProcessorDescription.dir/tst_ProcessorDescription.cpp.o"
  "CMakeFiles/tst_ProcessorDescription.dir/tst_ProcessorDescription.cpp.o.d"
  "CMakeFiles/tst_ProcessorDescription.dir/tst_ProcessorDescription_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ProcessorDescription.dir/tst_ProcessorDescription_autogen/mocs_compilation.cpp.o.d"
  "tst_ProcessorDescription"
  "tst_ProcessorDescription.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ProcessorDescription.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
