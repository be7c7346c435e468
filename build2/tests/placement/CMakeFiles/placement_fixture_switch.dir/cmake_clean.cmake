file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_switch.dir/JumpTable.cpp.o"
  "CMakeFiles/placement_fixture_switch.dir/JumpTable.cpp.o.d"
  "libplacement_fixture_switch.pdb"
  "libplacement_fixture_switch.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/placement_fixture_switch.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
