file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowOnX_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowOnX_autogen.dir/ParseCache.txt"
  "tst_WindowOnX_autogen"
  "CMakeFiles/tst_WindowOnX.dir/tst_WindowOnX.cpp.o"
  "CMakeFiles/tst_WindowOnX.dir/tst_WindowOnX.cpp.o.d"
  "CMakeFiles/tst_WindowOnX.dir/tst_WindowOnX_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowOnX.dir/tst_WindowOnX_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowOnX"
  "tst_WindowOnX.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowOnX.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
