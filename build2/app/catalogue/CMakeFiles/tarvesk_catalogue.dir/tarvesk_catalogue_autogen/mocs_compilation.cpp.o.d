app/catalogue/CMakeFiles/tarvesk_catalogue.dir/tarvesk_catalogue_autogen/mocs_compilation.cpp.o: \
 /work/wt/i33/build2/app/catalogue/tarvesk_catalogue_autogen/mocs_compilation.cpp \
 /usr/include/stdc-predef.h
