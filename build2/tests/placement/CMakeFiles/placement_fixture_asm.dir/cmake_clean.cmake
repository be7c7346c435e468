file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_asm.dir/PlacementFixtures.S.o"
  "libplacement_fixture_asm.pdb"
  "libplacement_fixture_asm.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM)
  include(CMakeFiles/placement_fixture_asm.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
