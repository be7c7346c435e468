tests/benchmark/CMakeFiles/tst_BenchmarkKernel.dir/tst_BenchmarkKernel_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/benchmark/tst_BenchmarkKernel_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
