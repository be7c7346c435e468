tests/sysinfo/CMakeFiles/tst_Environment.dir/tst_Environment_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/sysinfo/tst_Environment_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
