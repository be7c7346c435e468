file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_plain.dir/PlainRoutine.cpp.o"
  "CMakeFiles/placement_fixture_plain.dir/PlainRoutine.cpp.o.d"
  "libplacement_fixture_plain.pdb"
  "libplacement_fixture_plain.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/placement_fixture_plain.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
