file(REMOVE_RECURSE
  "CMakeFiles/load_fixture_clash.dir/LoadFixtures.cpp.o"
  "CMakeFiles/load_fixture_clash.dir/LoadFixtures.cpp.o.d"
  "libload_fixture_clash.pdb"
  "libload_fixture_clash.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/load_fixture_clash.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
