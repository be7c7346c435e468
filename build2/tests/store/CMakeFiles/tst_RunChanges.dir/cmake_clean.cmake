file(REMOVE_RECURSE
  "CMakeFiles/tst_RunChanges_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_RunChanges_autogen.dir/ParseCache.txt"
  "tst_RunChanges_autogen"
  "CMakeFiles/tst_RunChanges.dir/tst_RunChanges.cpp.o"
  "CMakeFiles/tst_RunChanges.dir/tst_RunChanges.cpp.o.d"
  "CMakeFiles/tst_RunChanges.dir/tst_RunChanges_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_RunChanges.dir/tst_RunChanges_autogen/mocs_compilation.cpp.o.d"
  "tst_RunChanges"
  "tst_RunChanges.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_RunChanges.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
