# Empty dependencies file for tst_WindowProtectedCalls.
# This may be replaced when dependencies are built.
