tests/placement/CMakeFiles/tst_PlacementRuns.dir/tst_PlacementRuns_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/placement/tst_PlacementRuns_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
