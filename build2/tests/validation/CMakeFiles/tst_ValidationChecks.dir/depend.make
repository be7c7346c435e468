# Empty dependencies file for tst_ValidationChecks.
# This may be replaced when dependencies are built.
