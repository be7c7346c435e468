file(REMOVE_RECURSE
  "CMakeFiles/bench_layout.dir/BenchLayout.cpp.o"
  "CMakeFiles/bench_layout.dir/BenchLayout.cpp.o.d"
  "bench_layout"
  "bench_layout.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_layout.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
