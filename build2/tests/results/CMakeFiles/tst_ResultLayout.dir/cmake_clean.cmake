file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultLayout_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultLayout_autogen.dir/ParseCache.txt"
  "tst_ResultLayout_autogen"
  "CMakeFiles/tst_ResultLayout.dir/tst_ResultLayout.cpp.o"
  "CMakeFiles/tst_ResultLayout.dir/tst_ResultLayout.cpp.o.d"
  "CMakeFiles/tst_ResultLayout.dir/tst_ResultLayout_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultLayout.dir/tst_ResultLayout_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultLayout"
  "tst_ResultLayout.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultLayout.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
