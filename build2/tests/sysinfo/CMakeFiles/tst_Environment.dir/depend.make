# Empty dependencies file for tst_Environment.
# This may be replaced when dependencies are built.
