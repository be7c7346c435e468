# Empty dependencies file for sysinfo_plain_fixture.
# This may be replaced when dependencies are built.
