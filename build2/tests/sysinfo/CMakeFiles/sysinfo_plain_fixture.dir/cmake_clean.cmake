file(REMOVE_RECURSE
  "CMakeFiles/sysinfo_plain_fixture.dir/VersionFixture.cpp.o"
  "CMakeFiles/sysinfo_plain_fixture.dir/VersionFixture.cpp.o.d"
  "sysinfo_plain_fixture"
  "sysinfo_plain_fixture.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/sysinfo_plain_fixture.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
