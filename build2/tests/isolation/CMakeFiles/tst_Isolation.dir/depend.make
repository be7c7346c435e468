# Empty dependencies file for tst_Isolation.
# This may be replaced when dependencies are built.
