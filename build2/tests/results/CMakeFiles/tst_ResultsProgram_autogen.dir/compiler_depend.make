# Empty custom commands generated dependencies file for tst_ResultsProgram_autogen.
# This may be replaced when dependencies are built.
