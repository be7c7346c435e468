file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_calls.dir/CallsHelper.cpp.o"
  "CMakeFiles/placement_fixture_calls.dir/CallsHelper.cpp.o.d"
  "libplacement_fixture_calls.pdb"
  "libplacement_fixture_calls.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/placement_fixture_calls.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
