file(REMOVE_RECURSE
  "CMakeFiles/tst_CopyNames_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_CopyNames_autogen.dir/ParseCache.txt"
  "tst_CopyNames_autogen"
  "CMakeFiles/tst_CopyNames.dir/tst_CopyNames.cpp.o"
  "CMakeFiles/tst_CopyNames.dir/tst_CopyNames.cpp.o.d"
  "CMakeFiles/tst_CopyNames.dir/tst_CopyNames_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_CopyNames.dir/tst_CopyNames_autogen/mocs_compilation.cpp.o.d"
  "tst_CopyNames"
  "tst_CopyNames.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_CopyNames.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
