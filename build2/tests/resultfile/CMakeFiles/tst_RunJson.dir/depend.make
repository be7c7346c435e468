# Empty dependencies file for tst_RunJson.
# This may be replaced when dependencies are built.
