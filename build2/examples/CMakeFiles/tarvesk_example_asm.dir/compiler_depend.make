# Empty compiler generated dependencies file for tarvesk_example_asm.
# This may be replaced when dependencies are built.
