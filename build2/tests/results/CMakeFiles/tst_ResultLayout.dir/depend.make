# Empty dependencies file for tst_ResultLayout.
# This may be replaced when dependencies are built.
