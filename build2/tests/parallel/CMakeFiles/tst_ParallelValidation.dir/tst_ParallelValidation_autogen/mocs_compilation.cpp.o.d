tests/parallel/CMakeFiles/tst_ParallelValidation.dir/tst_ParallelValidation_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/parallel/tst_ParallelValidation_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
