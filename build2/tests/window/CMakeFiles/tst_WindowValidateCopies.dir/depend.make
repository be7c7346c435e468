# Empty dependencies file for tst_WindowValidateCopies.
# This may be replaced when dependencies are built.
