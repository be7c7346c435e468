# Empty dependencies file for load_fixture_deep.
# This may be replaced when dependencies are built.
