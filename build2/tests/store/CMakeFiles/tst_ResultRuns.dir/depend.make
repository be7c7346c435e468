# Empty dependencies file for tst_ResultRuns.
# This may be replaced when dependencies are built.
