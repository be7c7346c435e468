# Empty dependencies file for tst_ChartWindow.
# This may be replaced when dependencies are built.
