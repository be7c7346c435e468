app/resultfile/CMakeFiles/tarvesk_resultfile.dir/tarvesk_resultfile_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/resultfile/tarvesk_resultfile_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
