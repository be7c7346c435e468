tests/unattended/CMakeFiles/tst_Unattended.dir/tst_Unattended_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/unattended/tst_Unattended_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
