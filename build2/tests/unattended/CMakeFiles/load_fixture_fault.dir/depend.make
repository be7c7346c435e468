# Empty dependencies file for load_fixture_fault.
# This may be replaced when dependencies are built.
