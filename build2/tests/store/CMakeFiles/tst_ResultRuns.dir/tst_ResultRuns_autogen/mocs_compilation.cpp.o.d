tests/store/CMakeFiles/tst_ResultRuns.dir/tst_ResultRuns_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/store/tst_ResultRuns_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
