file(REMOVE_RECURSE
  "CMakeFiles/bench_compare_gbench.dir/GoogleBenchmarkPair.cpp.o"
  "CMakeFiles/bench_compare_gbench.dir/GoogleBenchmarkPair.cpp.o.d"
  "bench_compare_gbench"
  "bench_compare_gbench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_compare_gbench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
