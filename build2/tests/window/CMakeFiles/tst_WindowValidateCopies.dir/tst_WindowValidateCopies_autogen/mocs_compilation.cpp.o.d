tests/window/CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowValidateCopies_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
