# Empty dependencies file for tarvesk_compare.
# This may be replaced when dependencies are built.
