# Empty dependencies file for tst_ResultRead.
# This may be replaced when dependencies are built.
