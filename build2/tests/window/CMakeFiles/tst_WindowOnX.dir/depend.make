# Empty dependencies file for tst_WindowOnX.
# This may be replaced when dependencies are built.
