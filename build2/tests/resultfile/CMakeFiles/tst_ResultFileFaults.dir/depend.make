# Empty dependencies file for tst_ResultFileFaults.
# This may be replaced when dependencies are built.
