file(REMOVE_RECURSE
  "CMakeFiles/tst_Contract_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Contract_autogen.dir/ParseCache.txt"
  "tst_Contract_autogen"
  "CMakeFiles/tst_Contract.dir/DirtyEaxCall.S.o"
  "CMakeFiles/tst_Contract.dir/tst_Contract.cpp.o"
  "CMakeFiles/tst_Contract.dir/tst_Contract.cpp.o.d"
  "CMakeFiles/tst_Contract.dir/tst_Contract_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Contract.dir/tst_Contract_autogen/mocs_compilation.cpp.o.d"
  "tst_Contract"
  "tst_Contract.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tst_Contract.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
