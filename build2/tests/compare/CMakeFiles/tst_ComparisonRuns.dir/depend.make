# Empty dependencies file for tst_ComparisonRuns.
# This may be replaced when dependencies are built.
