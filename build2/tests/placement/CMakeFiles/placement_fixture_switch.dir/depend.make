# Empty dependencies file for placement_fixture_switch.
# This may be replaced when dependencies are built.
