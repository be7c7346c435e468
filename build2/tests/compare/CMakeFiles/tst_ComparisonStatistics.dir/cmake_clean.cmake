file(REMOVE_RECURSE
  "CMakeFiles/tst_ComparisonStatistics_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ComparisonStatistics_autogen.dir/ParseCache.txt"
  "tst_ComparisonStatistics_autogen"
  "CMakeFiles/tst_ComparisonStatistics.dir/tst_ComparisonStatistics.cpp.o"
  "CMakeFiles/tst_ComparisonStatistics.dir/tst_ComparisonStatistics.cpp.o.d"
  "CMakeFiles/tst_ComparisonStatistics.dir/tst_ComparisonStatistics_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ComparisonStatistics.dir/tst_ComparisonStatistics_autogen/mocs_compilation.cpp.o.d"
  "tst_ComparisonStatistics"
  "tst_ComparisonStatistics.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ComparisonStatistics.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
