# Empty dependencies file for tst_CopyNames.
# This may be replaced when dependencies are built.
