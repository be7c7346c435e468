tests/worker/CMakeFiles/tst_WorkerMessages.dir/tst_WorkerMessages_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/worker/tst_WorkerMessages_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
