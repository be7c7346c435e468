file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_results_data.dir/ResultComparisons.cpp.o"
  "CMakeFiles/tarvesk_results_data.dir/ResultComparisons.cpp.o.d"
  "CMakeFiles/tarvesk_results_data.dir/ResultData.cpp.o"
  "CMakeFiles/tarvesk_results_data.dir/ResultData.cpp.o.d"
  "CMakeFiles/tarvesk_results_data.dir/ResultLayout.cpp.o"
  "CMakeFiles/tarvesk_results_data.dir/ResultLayout.cpp.o.d"
  "CMakeFiles/tarvesk_results_data.dir/ResultRuns.cpp.o"
  "CMakeFiles/tarvesk_results_data.dir/ResultRuns.cpp.o.d"
  "CMakeFiles/tarvesk_results_data.dir/ResultTable.cpp.o"
  "CMakeFiles/tarvesk_results_data.dir/ResultTable.cpp.o.d"
  "libtarvesk_results_data.a"
  "libtarvesk_results_data.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_results_data.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
