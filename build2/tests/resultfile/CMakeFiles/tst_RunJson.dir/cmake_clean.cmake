file(REMOVE_RECURSE
  "CMakeFiles/tst_RunJson_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_RunJson_autogen.dir/ParseCache.txt"
  "tst_RunJson_autogen"
  "CMakeFiles/tst_RunJson.dir/tst_RunJson.cpp.o"
  "CMakeFiles/tst_RunJson.dir/tst_RunJson.cpp.o.d"
  "CMakeFiles/tst_RunJson.dir/tst_RunJson_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_RunJson.dir/tst_RunJson_autogen/mocs_compilation.cpp.o.d"
  "tst_RunJson"
  "tst_RunJson.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_RunJson.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
