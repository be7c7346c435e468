tests/results/CMakeFiles/tst_ResultLayout.dir/tst_ResultLayout_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/results/tst_ResultLayout_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
