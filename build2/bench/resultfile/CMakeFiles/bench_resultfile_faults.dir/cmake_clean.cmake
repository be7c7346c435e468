file(REMOVE_RECURSE
  "CMakeFiles/bench_resultfile_faults.dir/bench_resultfile_faults.cpp.o"
  "CMakeFiles/bench_resultfile_faults.dir/bench_resultfile_faults.cpp.o.d"
  "bench_resultfile_faults"
  "bench_resultfile_faults.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_resultfile_faults.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
