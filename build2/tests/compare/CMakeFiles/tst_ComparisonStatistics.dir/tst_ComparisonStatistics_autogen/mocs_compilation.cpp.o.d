tests/compare/CMakeFiles/tst_ComparisonStatistics.dir/tst_ComparisonStatistics_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/compare/tst_ComparisonStatistics_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
