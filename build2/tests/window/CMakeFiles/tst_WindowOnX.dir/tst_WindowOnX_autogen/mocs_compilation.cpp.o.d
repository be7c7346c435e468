tests/window/CMakeFiles/tst_WindowOnX.dir/tst_WindowOnX_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowOnX_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
