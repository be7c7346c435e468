# Empty compiler generated dependencies file for tarvesk_comparison_routines.
# This may be replaced when dependencies are built.
