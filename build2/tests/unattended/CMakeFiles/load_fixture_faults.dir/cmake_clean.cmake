file(REMOVE_RECURSE
  "CMakeFiles/load_fixture_faults.dir/LoadFaultFixtures.S.o"
  "CMakeFiles/load_fixture_faults.dir/LoadFixtures.cpp.o"
  "CMakeFiles/load_fixture_faults.dir/LoadFixtures.cpp.o.d"
  "libload_fixture_faults.pdb"
  "libload_fixture_faults.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/load_fixture_faults.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
