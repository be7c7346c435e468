file(REMOVE_RECURSE
  "CMakeFiles/load_fixture.dir/LoadFixtures.S.o"
  "CMakeFiles/load_fixture.dir/LoadFixtures.cpp.o"
  "CMakeFiles/load_fixture.dir/LoadFixtures.cpp.o.d"
  "libload_fixture.pdb"
  "libload_fixture.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/load_fixture.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
