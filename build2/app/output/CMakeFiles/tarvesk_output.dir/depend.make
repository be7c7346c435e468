# Empty dependencies file for tarvesk_output.
# This may be replaced when dependencies are built.
