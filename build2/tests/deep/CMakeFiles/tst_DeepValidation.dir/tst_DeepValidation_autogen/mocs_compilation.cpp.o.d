tests/deep/CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/deep/tst_DeepValidation_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
