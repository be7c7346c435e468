file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_absolute.dir/ReadsGlobal.cpp.o"
  "CMakeFiles/placement_fixture_absolute.dir/ReadsGlobal.cpp.o.d"
  "libplacement_fixture_absolute.pdb"
  "libplacement_fixture_absolute.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/placement_fixture_absolute.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
