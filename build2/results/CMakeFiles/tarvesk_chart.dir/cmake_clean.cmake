file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_chart.dir/ResultChart.cpp.o"
  "CMakeFiles/tarvesk_chart.dir/ResultChart.cpp.o.d"
  "libtarvesk_chart.a"
  "libtarvesk_chart.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_chart.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
