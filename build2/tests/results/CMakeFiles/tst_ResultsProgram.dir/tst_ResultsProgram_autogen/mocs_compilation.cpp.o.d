tests/results/CMakeFiles/tst_ResultsProgram.dir/tst_ResultsProgram_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/results/tst_ResultsProgram_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
