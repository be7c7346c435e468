# Empty compiler generated dependencies file for placement_fixture_relr.
# This may be replaced when dependencies are built.
