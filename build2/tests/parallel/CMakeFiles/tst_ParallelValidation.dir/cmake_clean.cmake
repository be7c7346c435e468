file(REMOVE_RECURSE
  "CMakeFiles/tst_ParallelValidation_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ParallelValidation_autogen.dir/ParseCache.txt"
  "tst_ParallelValidation_autogen"
  "CMakeFiles/tst_ParallelValidation.dir/tst_ParallelValidation.cpp.o"
  "CMakeFiles/tst_ParallelValidation.dir/tst_ParallelValidation.cpp.o.d"
  "CMakeFiles/tst_ParallelValidation.dir/tst_ParallelValidation_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ParallelValidation.dir/tst_ParallelValidation_autogen/mocs_compilation.cpp.o.d"
  "tst_ParallelValidation"
  "tst_ParallelValidation.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ParallelValidation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
