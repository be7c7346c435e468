# Empty dependencies file for tst_ResultFileBlock.
# This may be replaced when dependencies are built.
