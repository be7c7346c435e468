# Empty custom commands generated dependencies file for tst_CommandLine_autogen.
# This may be replaced when dependencies are built.
