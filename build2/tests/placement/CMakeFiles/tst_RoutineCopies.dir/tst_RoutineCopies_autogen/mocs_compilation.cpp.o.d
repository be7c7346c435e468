tests/placement/CMakeFiles/tst_RoutineCopies.dir/tst_RoutineCopies_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/placement/tst_RoutineCopies_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
