file(REMOVE_RECURSE
  "CMakeFiles/bench_runtimes.dir/BenchRuntimes.cpp.o"
  "CMakeFiles/bench_runtimes.dir/BenchRuntimes.cpp.o.d"
  "bench_runtimes"
  "bench_runtimes.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_runtimes.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
