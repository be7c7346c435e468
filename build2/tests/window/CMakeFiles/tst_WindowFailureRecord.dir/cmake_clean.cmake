file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowFailureRecord_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowFailureRecord_autogen.dir/ParseCache.txt"
  "tst_WindowFailureRecord_autogen"
  "CMakeFiles/tst_WindowFailureRecord.dir/tst_WindowFailureRecord.cpp.o"
  "CMakeFiles/tst_WindowFailureRecord.dir/tst_WindowFailureRecord.cpp.o.d"
  "CMakeFiles/tst_WindowFailureRecord.dir/tst_WindowFailureRecord_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowFailureRecord.dir/tst_WindowFailureRecord_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowFailureRecord"
  "tst_WindowFailureRecord.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowFailureRecord.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
