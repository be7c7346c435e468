# Empty dependencies file for tst_Movability.
# This may be replaced when dependencies are built.
