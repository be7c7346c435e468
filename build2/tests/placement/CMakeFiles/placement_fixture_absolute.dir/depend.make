# Empty dependencies file for placement_fixture_absolute.
# This may be replaced when dependencies are built.
