# Empty dependencies file for tst_Progress.
# This may be replaced when dependencies are built.
