file(REMOVE_RECURSE
  "CMakeFiles/tst_Isolation_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Isolation_autogen.dir/ParseCache.txt"
  "tst_Isolation_autogen"
  "CMakeFiles/tst_Isolation.dir/tst_Isolation.cpp.o"
  "CMakeFiles/tst_Isolation.dir/tst_Isolation.cpp.o.d"
  "CMakeFiles/tst_Isolation.dir/tst_Isolation_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Isolation.dir/tst_Isolation_autogen/mocs_compilation.cpp.o.d"
  "tst_Isolation"
  "tst_Isolation.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Isolation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
