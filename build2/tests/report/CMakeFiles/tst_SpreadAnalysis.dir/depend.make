# Empty dependencies file for tst_SpreadAnalysis.
# This may be replaced when dependencies are built.
