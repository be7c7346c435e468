file(REMOVE_RECURSE
  "CMakeFiles/load_fixture_empty.dir/LoadFixtures.cpp.o"
  "CMakeFiles/load_fixture_empty.dir/LoadFixtures.cpp.o.d"
  "libload_fixture_empty.pdb"
  "libload_fixture_empty.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/load_fixture_empty.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
