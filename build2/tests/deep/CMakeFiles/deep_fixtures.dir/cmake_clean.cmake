file(REMOVE_RECURSE
  "CMakeFiles/deep_fixtures.dir/DeepFixtures.S.o"
  "CMakeFiles/deep_fixtures.dir/DeepFixtures.cpp.o"
  "CMakeFiles/deep_fixtures.dir/DeepFixtures.cpp.o.d"
  "libdeep_fixtures.a"
  "libdeep_fixtures.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/deep_fixtures.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
