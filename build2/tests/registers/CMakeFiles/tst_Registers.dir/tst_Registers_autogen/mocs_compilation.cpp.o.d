tests/registers/CMakeFiles/tst_Registers.dir/tst_Registers_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/registers/tst_Registers_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
