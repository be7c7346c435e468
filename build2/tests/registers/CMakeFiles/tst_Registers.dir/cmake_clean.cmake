file(REMOVE_RECURSE
  "CMakeFiles/tst_Registers_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Registers_autogen.dir/ParseCache.txt"
  "tst_Registers_autogen"
  "CMakeFiles/tst_Registers.dir/BrokenConvention.S.o"
  "CMakeFiles/tst_Registers.dir/RegisterThunk.S.o"
  "CMakeFiles/tst_Registers.dir/tst_Registers.cpp.o"
  "CMakeFiles/tst_Registers.dir/tst_Registers.cpp.o.d"
  "CMakeFiles/tst_Registers.dir/tst_Registers_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Registers.dir/tst_Registers_autogen/mocs_compilation.cpp.o.d"
  "tst_Registers"
  "tst_Registers.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tst_Registers.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
