# Empty dependencies file for tarvesk_placement.
# This may be replaced when dependencies are built.
