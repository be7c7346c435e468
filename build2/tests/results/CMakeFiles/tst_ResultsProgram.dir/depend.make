# Empty dependencies file for tst_ResultsProgram.
# This may be replaced when dependencies are built.
