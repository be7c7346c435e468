# Empty dependencies file for tst_CommandLine.
# This may be replaced when dependencies are built.
