# Empty dependencies file for tst_ResultChart.
# This may be replaced when dependencies are built.
