# Empty dependencies file for load_fixture_empty.
# This may be replaced when dependencies are built.
