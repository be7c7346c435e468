# Empty dependencies file for tst_ComparisonStatistics.
# This may be replaced when dependencies are built.
