# Empty dependencies file for tarvesk-results.
# This may be replaced when dependencies are built.
