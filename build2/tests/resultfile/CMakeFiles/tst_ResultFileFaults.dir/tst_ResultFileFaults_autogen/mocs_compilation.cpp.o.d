tests/resultfile/CMakeFiles/tst_ResultFileFaults.dir/tst_ResultFileFaults_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/resultfile/tst_ResultFileFaults_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
