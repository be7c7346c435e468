tests/sysinfo/CMakeFiles/tst_ProcessorDescription.dir/tst_ProcessorDescription_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/sysinfo/tst_ProcessorDescription_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
