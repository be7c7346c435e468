file(REMOVE_RECURSE
  "CMakeFiles/tst_Unattended_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Unattended_autogen.dir/ParseCache.txt"
  "tst_Unattended_autogen"
  "CMakeFiles/tst_Unattended.dir/tst_Unattended.cpp.o"
  "CMakeFiles/tst_Unattended.dir/tst_Unattended.cpp.o.d"
  "CMakeFiles/tst_Unattended.dir/tst_Unattended_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Unattended.dir/tst_Unattended_autogen/mocs_compilation.cpp.o.d"
  "tst_Unattended"
  "tst_Unattended.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Unattended.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
