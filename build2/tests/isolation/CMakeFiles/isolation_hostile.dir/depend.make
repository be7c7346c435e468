# Empty dependencies file for isolation_hostile.
# This may be replaced when dependencies are built.
