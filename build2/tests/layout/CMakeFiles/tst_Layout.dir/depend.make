# Empty dependencies file for tst_Layout.
# This may be replaced when dependencies are built.
