tests/store/CMakeFiles/tst_ResultPage.dir/tst_ResultPage_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/store/tst_ResultPage_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
