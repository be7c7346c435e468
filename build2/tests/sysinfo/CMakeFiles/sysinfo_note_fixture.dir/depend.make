# Empty dependencies file for sysinfo_note_fixture.
# This may be replaced when dependencies are built.
