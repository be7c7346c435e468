app/compare/CMakeFiles/tarvesk_compare.dir/tarvesk_compare_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/compare/tarvesk_compare_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
