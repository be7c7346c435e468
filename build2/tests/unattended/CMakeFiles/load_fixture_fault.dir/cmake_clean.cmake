file(REMOVE_RECURSE
  "CMakeFiles/load_fixture_fault.dir/LoadFixtures.cpp.o"
  "CMakeFiles/load_fixture_fault.dir/LoadFixtures.cpp.o.d"
  "libload_fixture_fault.pdb"
  "libload_fixture_fault.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/load_fixture_fault.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
