# Empty custom commands generated dependencies file for tst_WindowFailureRecord_autogen.
# This may be replaced when dependencies are built.
