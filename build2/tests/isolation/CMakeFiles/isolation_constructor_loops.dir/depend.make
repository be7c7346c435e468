# Empty dependencies file for isolation_constructor_loops.
# This may be replaced when dependencies are built.
