# Empty dependencies file for isolation_plain_object.
# This may be replaced when dependencies are built.
