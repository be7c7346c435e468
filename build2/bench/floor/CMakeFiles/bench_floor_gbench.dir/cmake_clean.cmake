file(REMOVE_RECURSE
  "CMakeFiles/bench_floor_gbench.dir/GoogleBenchmarkPass.cpp.o"
  "CMakeFiles/bench_floor_gbench.dir/GoogleBenchmarkPass.cpp.o.d"
  "bench_floor_gbench"
  "bench_floor_gbench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_floor_gbench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
