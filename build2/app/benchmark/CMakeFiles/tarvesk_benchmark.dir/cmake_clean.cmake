file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_benchmark_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_benchmark_autogen.dir/ParseCache.txt"
  "tarvesk_benchmark_autogen"
  "CMakeFiles/tarvesk_benchmark.dir/BenchmarkKernel.cpp.o"
  "CMakeFiles/tarvesk_benchmark.dir/BenchmarkKernel.cpp.o.d"
  "CMakeFiles/tarvesk_benchmark.dir/BenchmarkLoopNest.S.o"
  "CMakeFiles/tarvesk_benchmark.dir/BenchmarkPass.S.o"
  "CMakeFiles/tarvesk_benchmark.dir/BenchmarkStatistics.cpp.o"
  "CMakeFiles/tarvesk_benchmark.dir/BenchmarkStatistics.cpp.o.d"
  "CMakeFiles/tarvesk_benchmark.dir/NoisySetUp.cpp.o"
  "CMakeFiles/tarvesk_benchmark.dir/NoisySetUp.cpp.o.d"
  "CMakeFiles/tarvesk_benchmark.dir/ReferenceChain.S.o"
  "CMakeFiles/tarvesk_benchmark.dir/RunStatistics.cpp.o"
  "CMakeFiles/tarvesk_benchmark.dir/RunStatistics.cpp.o.d"
  "CMakeFiles/tarvesk_benchmark.dir/tarvesk_benchmark_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_benchmark.dir/tarvesk_benchmark_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_benchmark.a"
  "libtarvesk_benchmark.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tarvesk_benchmark.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
