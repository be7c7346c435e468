file(REMOVE_RECURSE
  "CMakeFiles/bench_results_memory.dir/bench_results_memory.cpp.o"
  "CMakeFiles/bench_results_memory.dir/bench_results_memory.cpp.o.d"
  "bench_results_memory"
  "bench_results_memory.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_results_memory.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
