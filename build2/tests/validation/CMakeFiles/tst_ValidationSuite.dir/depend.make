# Empty dependencies file for tst_ValidationSuite.
# This may be replaced when dependencies are built.
