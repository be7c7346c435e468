# Empty dependencies file for tst_WindowFailureRecord.
# This may be replaced when dependencies are built.
