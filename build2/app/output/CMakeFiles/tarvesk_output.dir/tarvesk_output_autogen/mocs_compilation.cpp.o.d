app/output/CMakeFiles/tarvesk_output.dir/tarvesk_output_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/output/tarvesk_output_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
