app/deep/CMakeFiles/tarvesk_deep.dir/tarvesk_deep_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/deep/tarvesk_deep_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
