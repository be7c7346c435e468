tests/resultfile/CMakeFiles/tst_ResultFileConcurrency.dir/tst_ResultFileConcurrency_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/resultfile/tst_ResultFileConcurrency_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
