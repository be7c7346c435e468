file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_catalogue_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_catalogue_autogen.dir/ParseCache.txt"
  "tarvesk_catalogue_autogen"
  "CMakeFiles/tarvesk_catalogue.dir/CandidateLoader.cpp.o"
  "CMakeFiles/tarvesk_catalogue.dir/CandidateLoader.cpp.o.d"
  "CMakeFiles/tarvesk_catalogue.dir/CandidateSelection.cpp.o"
  "CMakeFiles/tarvesk_catalogue.dir/CandidateSelection.cpp.o.d"
  "CMakeFiles/tarvesk_catalogue.dir/ProtectedCall.S.o"
  "CMakeFiles/tarvesk_catalogue.dir/tarvesk_catalogue_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_catalogue.dir/tarvesk_catalogue_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_catalogue.a"
  "libtarvesk_catalogue.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tarvesk_catalogue.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
