file(REMOVE_RECURSE
  "CMakeFiles/tst_BenchmarkKernel_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_BenchmarkKernel_autogen.dir/ParseCache.txt"
  "tst_BenchmarkKernel_autogen"
  "CMakeFiles/tst_BenchmarkKernel.dir/MisbehavingCandidates.S.o"
  "CMakeFiles/tst_BenchmarkKernel.dir/StackAtEntry.S.o"
  "CMakeFiles/tst_BenchmarkKernel.dir/tst_BenchmarkKernel.cpp.o"
  "CMakeFiles/tst_BenchmarkKernel.dir/tst_BenchmarkKernel.cpp.o.d"
  "CMakeFiles/tst_BenchmarkKernel.dir/tst_BenchmarkKernel_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_BenchmarkKernel.dir/tst_BenchmarkKernel_autogen/mocs_compilation.cpp.o.d"
  "tst_BenchmarkKernel"
  "tst_BenchmarkKernel.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tst_BenchmarkKernel.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
