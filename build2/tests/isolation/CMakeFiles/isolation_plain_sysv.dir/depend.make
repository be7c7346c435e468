# Empty dependencies file for isolation_plain_sysv.
# This may be replaced when dependencies are built.
