# Empty dependencies file for isolation_constructor_exits.
# This may be replaced when dependencies are built.
