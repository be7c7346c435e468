# Empty dependencies file for tst_Unattended.
# This may be replaced when dependencies are built.
