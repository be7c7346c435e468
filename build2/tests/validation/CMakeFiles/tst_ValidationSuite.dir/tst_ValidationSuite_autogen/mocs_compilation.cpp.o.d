tests/validation/CMakeFiles/tst_ValidationSuite.dir/tst_ValidationSuite_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/validation/tst_ValidationSuite_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
