file(REMOVE_RECURSE
  "CMakeFiles/validation_fixtures.dir/CallerRegisters.S.o"
  "CMakeFiles/validation_fixtures.dir/CandidateFixtures.S.o"
  "CMakeFiles/validation_fixtures.dir/CandidateFixtures.cpp.o"
  "CMakeFiles/validation_fixtures.dir/CandidateFixtures.cpp.o.d"
  "libvalidation_fixtures.a"
  "libvalidation_fixtures.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/validation_fixtures.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
