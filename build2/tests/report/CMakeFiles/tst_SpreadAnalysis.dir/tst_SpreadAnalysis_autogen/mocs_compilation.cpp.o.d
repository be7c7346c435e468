tests/report/CMakeFiles/tst_SpreadAnalysis.dir/tst_SpreadAnalysis_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/report/tst_SpreadAnalysis_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
