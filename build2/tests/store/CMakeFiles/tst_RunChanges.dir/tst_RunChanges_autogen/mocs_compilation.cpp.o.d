tests/store/CMakeFiles/tst_RunChanges.dir/tst_RunChanges_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/store/tst_RunChanges_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
