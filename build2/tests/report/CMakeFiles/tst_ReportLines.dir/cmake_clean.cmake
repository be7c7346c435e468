file(REMOVE_RECURSE
  "CMakeFiles/tst_ReportLines_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ReportLines_autogen.dir/ParseCache.txt"
  "tst_ReportLines_autogen"
  "CMakeFiles/tst_ReportLines.dir/tst_ReportLines.cpp.o"
  "CMakeFiles/tst_ReportLines.dir/tst_ReportLines.cpp.o.d"
  "CMakeFiles/tst_ReportLines.dir/tst_ReportLines_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ReportLines.dir/tst_ReportLines_autogen/mocs_compilation.cpp.o.d"
  "tst_ReportLines"
  "tst_ReportLines.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ReportLines.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
