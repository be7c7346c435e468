file(REMOVE_RECURSE
  "CMakeFiles/tst_ComparisonRuns_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ComparisonRuns_autogen.dir/ParseCache.txt"
  "tst_ComparisonRuns_autogen"
  "CMakeFiles/tst_ComparisonRuns.dir/tst_ComparisonRuns.cpp.o"
  "CMakeFiles/tst_ComparisonRuns.dir/tst_ComparisonRuns.cpp.o.d"
  "CMakeFiles/tst_ComparisonRuns.dir/tst_ComparisonRuns_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ComparisonRuns.dir/tst_ComparisonRuns_autogen/mocs_compilation.cpp.o.d"
  "tst_ComparisonRuns"
  "tst_ComparisonRuns.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ComparisonRuns.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
