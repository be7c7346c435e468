# Empty dependencies file for tst_RoutineFacts.
# This may be replaced when dependencies are built.
