app/placement/CMakeFiles/tarvesk_placement.dir/tarvesk_placement_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/placement/tarvesk_placement_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
