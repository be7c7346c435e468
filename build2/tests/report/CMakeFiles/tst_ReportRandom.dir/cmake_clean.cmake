file(REMOVE_RECURSE
  "CMakeFiles/tst_ReportRandom_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ReportRandom_autogen.dir/ParseCache.txt"
  "tst_ReportRandom_autogen"
  "CMakeFiles/tst_ReportRandom.dir/tst_ReportRandom.cpp.o"
  "CMakeFiles/tst_ReportRandom.dir/tst_ReportRandom.cpp.o.d"
  "CMakeFiles/tst_ReportRandom.dir/tst_ReportRandom_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ReportRandom.dir/tst_ReportRandom_autogen/mocs_compilation.cpp.o.d"
  "tst_ReportRandom"
  "tst_ReportRandom.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ReportRandom.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
