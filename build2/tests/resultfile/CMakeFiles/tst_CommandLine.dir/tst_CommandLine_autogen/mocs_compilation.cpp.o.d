tests/resultfile/CMakeFiles/tst_CommandLine.dir/tst_CommandLine_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/resultfile/tst_CommandLine_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
