# Empty compiler generated dependencies file for placement_fixture_asm.
# This may be replaced when dependencies are built.
