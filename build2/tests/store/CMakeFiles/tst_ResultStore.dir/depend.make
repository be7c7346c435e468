# Empty dependencies file for tst_ResultStore.
# This may be replaced when dependencies are built.
