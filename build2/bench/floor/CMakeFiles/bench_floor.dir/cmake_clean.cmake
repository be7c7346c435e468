file(REMOVE_RECURSE
  "CMakeFiles/bench_floor.dir/BenchFloor.cpp.o"
  "CMakeFiles/bench_floor.dir/BenchFloor.cpp.o.d"
  "bench_floor"
  "bench_floor.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_floor.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
