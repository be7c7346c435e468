tests/store/CMakeFiles/tst_ResultStore.dir/tst_ResultStore_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/store/tst_ResultStore_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
