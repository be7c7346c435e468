tests/window/CMakeFiles/tst_Window.dir/tst_Window_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_Window_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
