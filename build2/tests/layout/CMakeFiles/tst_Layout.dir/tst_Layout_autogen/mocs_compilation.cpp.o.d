tests/layout/CMakeFiles/tst_Layout.dir/tst_Layout_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/layout/tst_Layout_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
