file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_results_report.dir/ResultChanges.cpp.o"
  "CMakeFiles/tarvesk_results_report.dir/ResultChanges.cpp.o.d"
  "CMakeFiles/tarvesk_results_report.dir/ResultComparisonPage.cpp.o"
  "CMakeFiles/tarvesk_results_report.dir/ResultComparisonPage.cpp.o.d"
  "CMakeFiles/tarvesk_results_report.dir/ResultPage.cpp.o"
  "CMakeFiles/tarvesk_results_report.dir/ResultPage.cpp.o.d"
  "libtarvesk_results_report.a"
  "libtarvesk_results_report.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_results_report.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
