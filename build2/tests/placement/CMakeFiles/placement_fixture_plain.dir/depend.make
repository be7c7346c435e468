# Empty dependencies file for placement_fixture_plain.
# This may be replaced when dependencies are built.
