tests/store/CMakeFiles/tst_StoreProgram.dir/tst_StoreProgram_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/store/tst_StoreProgram_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
