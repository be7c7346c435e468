file(REMOVE_RECURSE
  "CMakeFiles/sysinfo_note_fixture.dir/VersionFixture.cpp.o"
  "CMakeFiles/sysinfo_note_fixture.dir/VersionFixture.cpp.o.d"
  "sysinfo_note_fixture"
  "sysinfo_note_fixture.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/sysinfo_note_fixture.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
