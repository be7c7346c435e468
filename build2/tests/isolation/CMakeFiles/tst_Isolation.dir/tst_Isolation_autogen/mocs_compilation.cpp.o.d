tests/isolation/CMakeFiles/tst_Isolation.dir/tst_Isolation_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/isolation/tst_Isolation_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
