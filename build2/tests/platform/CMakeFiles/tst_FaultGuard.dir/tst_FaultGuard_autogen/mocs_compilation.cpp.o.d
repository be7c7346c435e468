tests/platform/CMakeFiles/tst_FaultGuard.dir/tst_FaultGuard_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/platform/tst_FaultGuard_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
