app/validation/CMakeFiles/tarvesk_validation.dir/tarvesk_validation_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/validation/tarvesk_validation_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
