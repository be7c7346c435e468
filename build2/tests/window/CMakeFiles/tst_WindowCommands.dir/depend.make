# Empty dependencies file for tst_WindowCommands.
# This may be replaced when dependencies are built.
