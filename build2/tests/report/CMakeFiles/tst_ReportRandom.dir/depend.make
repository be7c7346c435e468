# Empty dependencies file for tst_ReportRandom.
# This may be replaced when dependencies are built.
