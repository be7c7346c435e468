# Empty custom commands generated dependencies file for tst_RunChanges_autogen.
# This may be replaced when dependencies are built.
