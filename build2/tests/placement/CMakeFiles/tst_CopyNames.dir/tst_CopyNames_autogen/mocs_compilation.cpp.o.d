tests/placement/CMakeFiles/tst_CopyNames.dir/tst_CopyNames_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/placement/tst_CopyNames_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
