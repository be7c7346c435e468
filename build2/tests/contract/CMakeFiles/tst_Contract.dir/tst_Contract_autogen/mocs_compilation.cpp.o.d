tests/contract/CMakeFiles/tst_Contract.dir/tst_Contract_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/contract/tst_Contract_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
