file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultStore_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultStore_autogen.dir/ParseCache.txt"
  "tst_ResultStore_autogen"
  "CMakeFiles/tst_ResultStore.dir/tst_ResultStore.cpp.o"
  "CMakeFiles/tst_ResultStore.dir/tst_ResultStore.cpp.o.d"
  "CMakeFiles/tst_ResultStore.dir/tst_ResultStore_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultStore.dir/tst_ResultStore_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultStore"
  "tst_ResultStore.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultStore.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
