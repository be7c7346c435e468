tests/results/CMakeFiles/tst_ResultChart.dir/tst_ResultChart_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/results/tst_ResultChart_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
