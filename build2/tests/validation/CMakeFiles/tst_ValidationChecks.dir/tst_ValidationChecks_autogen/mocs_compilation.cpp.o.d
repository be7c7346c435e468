tests/validation/CMakeFiles/tst_ValidationChecks.dir/tst_ValidationChecks_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/validation/tst_ValidationChecks_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
