tests/window/CMakeFiles/tst_WindowWhileWorking.dir/tst_WindowWhileWorking_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowWhileWorking_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
