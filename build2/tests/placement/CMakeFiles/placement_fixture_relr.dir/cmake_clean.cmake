file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_relr.dir/PlacementFixtures.S.o"
  "libplacement_fixture_relr.pdb"
  "libplacement_fixture_relr.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM)
  include(CMakeFiles/placement_fixture_relr.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
