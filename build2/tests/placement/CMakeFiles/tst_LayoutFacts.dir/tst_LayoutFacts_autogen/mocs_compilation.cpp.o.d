tests/placement/CMakeFiles/tst_LayoutFacts.dir/tst_LayoutFacts_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/placement/tst_LayoutFacts_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
