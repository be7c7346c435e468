tests/resultfile/CMakeFiles/tst_RunJson.dir/tst_RunJson_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/resultfile/tst_RunJson_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
