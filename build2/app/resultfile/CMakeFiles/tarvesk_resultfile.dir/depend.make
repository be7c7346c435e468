# Empty dependencies file for tarvesk_resultfile.
# This may be replaced when dependencies are built.
