tests/report/CMakeFiles/tst_ReportLines.dir/tst_ReportLines_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/report/tst_ReportLines_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
