file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_validation_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_validation_autogen.dir/ParseCache.txt"
  "tarvesk_validation_autogen"
  "CMakeFiles/tarvesk_validation.dir/CheckFailure.cpp.o"
  "CMakeFiles/tarvesk_validation.dir/CheckFailure.cpp.o.d"
  "CMakeFiles/tarvesk_validation.dir/RegisterCheck.S.o"
  "CMakeFiles/tarvesk_validation.dir/ValidationChecks.cpp.o"
  "CMakeFiles/tarvesk_validation.dir/ValidationChecks.cpp.o.d"
  "CMakeFiles/tarvesk_validation.dir/tarvesk_validation_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_validation.dir/tarvesk_validation_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_validation.a"
  "libtarvesk_validation.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tarvesk_validation.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
