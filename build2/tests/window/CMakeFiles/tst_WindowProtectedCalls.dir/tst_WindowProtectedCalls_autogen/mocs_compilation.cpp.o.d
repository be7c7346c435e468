tests/window/CMakeFiles/tst_WindowProtectedCalls.dir/tst_WindowProtectedCalls_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowProtectedCalls_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
