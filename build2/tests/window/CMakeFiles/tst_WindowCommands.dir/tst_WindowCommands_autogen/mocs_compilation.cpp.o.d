tests/window/CMakeFiles/tst_WindowCommands.dir/tst_WindowCommands_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowCommands_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
