tests/session/CMakeFiles/tst_Session.dir/tst_Session_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/tests/session/tst_Session_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
