# Empty dependencies file for tst_Window.
# This may be replaced when dependencies are built.
