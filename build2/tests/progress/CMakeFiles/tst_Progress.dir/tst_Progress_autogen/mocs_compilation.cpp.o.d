tests/progress/CMakeFiles/tst_Progress.dir/tst_Progress_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/progress/tst_Progress_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
