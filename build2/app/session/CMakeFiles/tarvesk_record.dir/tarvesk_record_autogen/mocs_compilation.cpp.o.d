app/session/CMakeFiles/tarvesk_record.dir/tarvesk_record_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/session/tarvesk_record_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
