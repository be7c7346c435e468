# Empty dependencies file for tst_ResultFileConcurrency.
# This may be replaced when dependencies are built.
