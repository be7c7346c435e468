file(REMOVE_RECURSE
  "CMakeFiles/tst_StoreProgram_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_StoreProgram_autogen.dir/ParseCache.txt"
  "tst_StoreProgram_autogen"
  "CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram.cpp.o"
  "CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram.cpp.o.d"
  "CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram_autogen/mocs_compilation.cpp.o.d"
  "tst_StoreProgram"
  "tst_StoreProgram.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_StoreProgram.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
