# Empty dependencies file for tst_ResultTable.
# This may be replaced when dependencies are built.
