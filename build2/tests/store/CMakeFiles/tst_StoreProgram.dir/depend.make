# Empty dependencies file for tst_StoreProgram.
# This may be replaced when dependencies are built.
