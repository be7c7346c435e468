# Empty dependencies file for tst_Identification.
# This may be replaced when dependencies are built.
