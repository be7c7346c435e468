tests/sysinfo/CMakeFiles/tst_Identification.dir/tst_Identification_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/sysinfo/tst_Identification_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
