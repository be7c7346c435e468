# Empty dependencies file for tst_LockedFile.
# This may be replaced when dependencies are built.
