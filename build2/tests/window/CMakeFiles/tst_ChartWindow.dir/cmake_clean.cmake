file(REMOVE_RECURSE
  "CMakeFiles/tst_ChartWindow_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ChartWindow_autogen.dir/ParseCache.txt"
  "tst_ChartWindow_autogen"
  "CMakeFiles/tst_ChartWindow.dir/tst_ChartWindow.cpp.o"
  "CMakeFiles/tst_ChartWindow.dir/tst_ChartWindow.cpp.o.d"
  "CMakeFiles/tst_ChartWindow.dir/tst_ChartWindow_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ChartWindow.dir/tst_ChartWindow_autogen/mocs_compilation.cpp.o.d"
  "tst_ChartWindow"
  "tst_ChartWindow.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ChartWindow.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
