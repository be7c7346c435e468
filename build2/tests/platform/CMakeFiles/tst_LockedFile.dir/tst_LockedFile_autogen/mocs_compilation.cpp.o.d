tests/platform/CMakeFiles/tst_LockedFile.dir/tst_LockedFile_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/platform/tst_LockedFile_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
