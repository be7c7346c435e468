file(REMOVE_RECURSE
  "CMakeFiles/google_benchmark_context.dir/GoogleBenchmarkContext.cpp.o"
  "CMakeFiles/google_benchmark_context.dir/GoogleBenchmarkContext.cpp.o.d"
  "google_benchmark_context"
  "google_benchmark_context.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/google_benchmark_context.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
