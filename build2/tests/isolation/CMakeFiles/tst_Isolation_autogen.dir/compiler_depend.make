# Empty custom commands generated dependencies file for tst_Isolation_autogen.
# This may be replaced when dependencies are built.
