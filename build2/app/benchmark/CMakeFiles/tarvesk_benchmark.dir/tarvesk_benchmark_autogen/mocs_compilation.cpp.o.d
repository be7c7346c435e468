app/benchmark/CMakeFiles/tarvesk_benchmark.dir/tarvesk_benchmark_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/benchmark/tarvesk_benchmark_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
