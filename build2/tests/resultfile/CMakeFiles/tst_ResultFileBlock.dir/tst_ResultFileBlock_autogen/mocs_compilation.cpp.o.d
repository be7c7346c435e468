tests/resultfile/CMakeFiles/tst_ResultFileBlock.dir/tst_ResultFileBlock_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/resultfile/tst_ResultFileBlock_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
