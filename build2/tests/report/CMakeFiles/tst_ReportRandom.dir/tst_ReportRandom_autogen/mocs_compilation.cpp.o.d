tests/report/CMakeFiles/tst_ReportRandom.dir/tst_ReportRandom_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/report/tst_ReportRandom_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
