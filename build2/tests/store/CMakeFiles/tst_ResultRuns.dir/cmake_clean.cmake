file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultRuns_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultRuns_autogen.dir/ParseCache.txt"
  "tst_ResultRuns_autogen"
  "CMakeFiles/tst_ResultRuns.dir/tst_ResultRuns.cpp.o"
  "CMakeFiles/tst_ResultRuns.dir/tst_ResultRuns.cpp.o.d"
  "CMakeFiles/tst_ResultRuns.dir/tst_ResultRuns_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultRuns.dir/tst_ResultRuns_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultRuns"
  "tst_ResultRuns.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultRuns.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
