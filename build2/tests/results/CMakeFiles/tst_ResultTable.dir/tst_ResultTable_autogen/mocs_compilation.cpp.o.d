tests/results/CMakeFiles/tst_ResultTable.dir/tst_ResultTable_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/results/tst_ResultTable_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
