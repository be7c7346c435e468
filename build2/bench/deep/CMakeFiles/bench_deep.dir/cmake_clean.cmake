file(REMOVE_RECURSE
  "CMakeFiles/bench_deep.dir/BenchDeep.cpp.o"
  "CMakeFiles/bench_deep.dir/BenchDeep.cpp.o.d"
  "bench_deep"
  "bench_deep.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_deep.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
