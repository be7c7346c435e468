# Empty dependencies file for tst_RunChanges.
# This may be replaced when dependencies are built.
