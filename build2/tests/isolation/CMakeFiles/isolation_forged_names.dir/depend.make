# Empty dependencies file for isolation_forged_names.
# This may be replaced when dependencies are built.
