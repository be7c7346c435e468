app/CMakeFiles/TarveskBV.dir/TarveskBV_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/TarveskBV_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
