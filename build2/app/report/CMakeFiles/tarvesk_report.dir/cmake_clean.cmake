file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_report_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_report_autogen.dir/ParseCache.txt"
  "tarvesk_report_autogen"
  "CMakeFiles/tarvesk_report.dir/Report.cpp.o"
  "CMakeFiles/tarvesk_report.dir/Report.cpp.o.d"
  "CMakeFiles/tarvesk_report.dir/ReportLines.cpp.o"
  "CMakeFiles/tarvesk_report.dir/ReportLines.cpp.o.d"
  "CMakeFiles/tarvesk_report.dir/SpreadAnalysis.cpp.o"
  "CMakeFiles/tarvesk_report.dir/SpreadAnalysis.cpp.o.d"
  "CMakeFiles/tarvesk_report.dir/tarvesk_report_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_report.dir/tarvesk_report_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_report.a"
  "libtarvesk_report.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_report.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
