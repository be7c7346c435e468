file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_compare_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_compare_autogen.dir/ParseCache.txt"
  "tarvesk_compare_autogen"
  "CMakeFiles/tarvesk_compare.dir/ComparisonBatch.cpp.o"
  "CMakeFiles/tarvesk_compare.dir/ComparisonBatch.cpp.o.d"
  "CMakeFiles/tarvesk_compare.dir/ComparisonCopies.cpp.o"
  "CMakeFiles/tarvesk_compare.dir/ComparisonCopies.cpp.o.d"
  "CMakeFiles/tarvesk_compare.dir/ComparisonRecord.cpp.o"
  "CMakeFiles/tarvesk_compare.dir/ComparisonRecord.cpp.o.d"
  "CMakeFiles/tarvesk_compare.dir/ComparisonRun.cpp.o"
  "CMakeFiles/tarvesk_compare.dir/ComparisonRun.cpp.o.d"
  "CMakeFiles/tarvesk_compare.dir/ComparisonStatistics.cpp.o"
  "CMakeFiles/tarvesk_compare.dir/ComparisonStatistics.cpp.o.d"
  "CMakeFiles/tarvesk_compare.dir/tarvesk_compare_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_compare.dir/tarvesk_compare_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_compare.a"
  "libtarvesk_compare.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_compare.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
