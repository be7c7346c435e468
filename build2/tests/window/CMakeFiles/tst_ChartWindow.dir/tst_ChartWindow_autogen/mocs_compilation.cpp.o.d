tests/window/CMakeFiles/tst_ChartWindow.dir/tst_ChartWindow_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_ChartWindow_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
