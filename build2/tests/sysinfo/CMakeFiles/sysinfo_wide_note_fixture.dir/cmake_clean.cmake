file(REMOVE_RECURSE
  "CMakeFiles/sysinfo_wide_note_fixture.dir/VersionFixture.cpp.o"
  "CMakeFiles/sysinfo_wide_note_fixture.dir/VersionFixture.cpp.o.d"
  "CMakeFiles/sysinfo_wide_note_fixture.dir/sysinfo_wide_note_fixture_package_note.s.o"
  "sysinfo_wide_note_fixture"
  "sysinfo_wide_note_fixture.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/sysinfo_wide_note_fixture.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
