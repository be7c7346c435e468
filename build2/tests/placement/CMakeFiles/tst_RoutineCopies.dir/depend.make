# Empty dependencies file for tst_RoutineCopies.
# This may be replaced when dependencies are built.
