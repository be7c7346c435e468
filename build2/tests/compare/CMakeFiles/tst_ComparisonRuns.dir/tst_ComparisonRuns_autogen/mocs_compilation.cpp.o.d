tests/compare/CMakeFiles/tst_ComparisonRuns.dir/tst_ComparisonRuns_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/compare/tst_ComparisonRuns_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
