# Empty custom commands generated dependencies file for tst_FaultGuard_autogen.
# This may be replaced when dependencies are built.
