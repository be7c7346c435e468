file(REMOVE_RECURSE
  "CMakeFiles/tst_Layout_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Layout_autogen.dir/ParseCache.txt"
  "tst_Layout_autogen"
  "CMakeFiles/tst_Layout.dir/tst_Layout.cpp.o"
  "CMakeFiles/tst_Layout.dir/tst_Layout.cpp.o.d"
  "CMakeFiles/tst_Layout.dir/tst_Layout_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Layout.dir/tst_Layout_autogen/mocs_compilation.cpp.o.d"
  "tst_Layout"
  "tst_Layout.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Layout.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
