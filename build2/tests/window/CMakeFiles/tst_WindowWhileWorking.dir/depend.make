# Empty dependencies file for tst_WindowWhileWorking.
# This may be replaced when dependencies are built.
