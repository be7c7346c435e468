# Empty dependencies file for isolation_constructor_faults.
# This may be replaced when dependencies are built.
