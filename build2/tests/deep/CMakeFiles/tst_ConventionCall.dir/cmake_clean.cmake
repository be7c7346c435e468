file(REMOVE_RECURSE
  "CMakeFiles/tst_ConventionCall_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ConventionCall_autogen.dir/ParseCache.txt"
  "tst_ConventionCall_autogen"
  "CMakeFiles/tst_ConventionCall.dir/tst_ConventionCall.cpp.o"
  "CMakeFiles/tst_ConventionCall.dir/tst_ConventionCall.cpp.o.d"
  "CMakeFiles/tst_ConventionCall.dir/tst_ConventionCall_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ConventionCall.dir/tst_ConventionCall_autogen/mocs_compilation.cpp.o.d"
  "tst_ConventionCall"
  "tst_ConventionCall.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ConventionCall.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
