tests/placement/CMakeFiles/tst_Movability.dir/tst_Movability_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/placement/tst_Movability_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
