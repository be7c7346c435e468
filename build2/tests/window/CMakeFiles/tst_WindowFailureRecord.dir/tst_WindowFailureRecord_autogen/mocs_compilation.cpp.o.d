tests/window/CMakeFiles/tst_WindowFailureRecord.dir/tst_WindowFailureRecord_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowFailureRecord_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
