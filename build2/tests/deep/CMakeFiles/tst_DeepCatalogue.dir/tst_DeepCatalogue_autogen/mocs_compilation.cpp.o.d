tests/deep/CMakeFiles/tst_DeepCatalogue.dir/tst_DeepCatalogue_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/deep/tst_DeepCatalogue_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
