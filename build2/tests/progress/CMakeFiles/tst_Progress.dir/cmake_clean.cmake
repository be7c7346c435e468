file(REMOVE_RECURSE
  "CMakeFiles/tst_Progress_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Progress_autogen.dir/ParseCache.txt"
  "tst_Progress_autogen"
  "CMakeFiles/tst_Progress.dir/tst_Progress.cpp.o"
  "CMakeFiles/tst_Progress.dir/tst_Progress.cpp.o.d"
  "CMakeFiles/tst_Progress.dir/tst_Progress_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Progress.dir/tst_Progress_autogen/mocs_compilation.cpp.o.d"
  "tst_Progress"
  "tst_Progress.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Progress.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
