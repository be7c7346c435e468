tests/window/CMakeFiles/tst_WindowFloorTiming.dir/tst_WindowFloorTiming_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/window/tst_WindowFloorTiming_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
