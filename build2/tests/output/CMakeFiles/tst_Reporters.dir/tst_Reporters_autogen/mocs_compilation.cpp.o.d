tests/output/CMakeFiles/tst_Reporters.dir/tst_Reporters_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/output/tst_Reporters_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
