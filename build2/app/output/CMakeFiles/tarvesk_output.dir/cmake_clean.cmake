file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_output_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_output_autogen.dir/ParseCache.txt"
  "tarvesk_output_autogen"
  "CMakeFiles/tarvesk_output.dir/ComparisonReport.cpp.o"
  "CMakeFiles/tarvesk_output.dir/ComparisonReport.cpp.o.d"
  "CMakeFiles/tarvesk_output.dir/ReportLine.cpp.o"
  "CMakeFiles/tarvesk_output.dir/ReportLine.cpp.o.d"
  "CMakeFiles/tarvesk_output.dir/ResultFileBlock.cpp.o"
  "CMakeFiles/tarvesk_output.dir/ResultFileBlock.cpp.o.d"
  "CMakeFiles/tarvesk_output.dir/RunBmf.cpp.o"
  "CMakeFiles/tarvesk_output.dir/RunBmf.cpp.o.d"
  "CMakeFiles/tarvesk_output.dir/RunJson.cpp.o"
  "CMakeFiles/tarvesk_output.dir/RunJson.cpp.o.d"
  "CMakeFiles/tarvesk_output.dir/RunStore.cpp.o"
  "CMakeFiles/tarvesk_output.dir/RunStore.cpp.o.d"
  "CMakeFiles/tarvesk_output.dir/tarvesk_output_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_output.dir/tarvesk_output_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_output.a"
  "libtarvesk_output.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_output.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
