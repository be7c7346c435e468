# Empty dependencies file for placement_fixture_calls.
# This may be replaced when dependencies are built.
