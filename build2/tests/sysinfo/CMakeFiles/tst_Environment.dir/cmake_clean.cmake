file(REMOVE_RECURSE
  "CMakeFiles/tst_Environment_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Environment_autogen.dir/ParseCache.txt"
  "tst_Environment_autogen"
  "CMakeFiles/tst_Environment.dir/tst_Environment.cpp.o"
  "CMakeFiles/tst_Environment.dir/tst_Environment.cpp.o.d"
  "CMakeFiles/tst_Environment.dir/tst_Environment_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Environment.dir/tst_Environment_autogen/mocs_compilation.cpp.o.d"
  "tst_Environment"
  "tst_Environment.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Environment.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
