# Empty dependencies file for load_fixture_clash.
# This may be replaced when dependencies are built.
