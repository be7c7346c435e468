# Empty dependencies file for tst_Reporters.
# This may be replaced when dependencies are built.
