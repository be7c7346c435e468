file(REMOVE_RECURSE
  "CMakeFiles/bench_runtime_figure.dir/RuntimeFigure.cpp.o"
  "CMakeFiles/bench_runtime_figure.dir/RuntimeFigure.cpp.o.d"
  "libbench_runtime_figure.a"
  "libbench_runtime_figure.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/bench_runtime_figure.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
