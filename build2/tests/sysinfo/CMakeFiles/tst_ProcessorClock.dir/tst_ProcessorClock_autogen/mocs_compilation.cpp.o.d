tests/sysinfo/CMakeFiles/tst_ProcessorClock.dir/tst_ProcessorClock_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/sysinfo/tst_ProcessorClock_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
