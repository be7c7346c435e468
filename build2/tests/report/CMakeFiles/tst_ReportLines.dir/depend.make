# Empty dependencies file for tst_ReportLines.
# This may be replaced when dependencies are built.
