tests/benchmark/CMakeFiles/tst_NoisySetUp.dir/tst_NoisySetUp_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/benchmark/tst_NoisySetUp_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
