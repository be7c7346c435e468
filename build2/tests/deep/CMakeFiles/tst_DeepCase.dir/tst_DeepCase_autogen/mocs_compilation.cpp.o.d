tests/deep/CMakeFiles/tst_DeepCase.dir/tst_DeepCase_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/deep/tst_DeepCase_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
