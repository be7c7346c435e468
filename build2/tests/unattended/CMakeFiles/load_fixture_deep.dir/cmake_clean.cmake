file(REMOVE_RECURSE
  "CMakeFiles/load_fixture_deep.dir/DeepLoadFixtures.cpp.o"
  "CMakeFiles/load_fixture_deep.dir/DeepLoadFixtures.cpp.o.d"
  "CMakeFiles/load_fixture_deep.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/load_fixture_deep.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libload_fixture_deep.pdb"
  "libload_fixture_deep.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/load_fixture_deep.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
