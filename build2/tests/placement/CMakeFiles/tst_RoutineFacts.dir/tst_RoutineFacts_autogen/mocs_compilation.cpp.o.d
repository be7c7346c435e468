tests/placement/CMakeFiles/tst_RoutineFacts.dir/tst_RoutineFacts_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/placement/tst_RoutineFacts_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
