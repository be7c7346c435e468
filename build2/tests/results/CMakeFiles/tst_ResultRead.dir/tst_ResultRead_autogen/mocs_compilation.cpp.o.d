tests/results/CMakeFiles/tst_ResultRead.dir/tst_ResultRead_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/results/tst_ResultRead_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
