tests/deep/CMakeFiles/tst_ConventionCall.dir/tst_ConventionCall_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/deep/tst_ConventionCall_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
