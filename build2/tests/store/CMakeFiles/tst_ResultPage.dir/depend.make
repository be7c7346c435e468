# Empty dependencies file for tst_ResultPage.
# This may be replaced when dependencies are built.
