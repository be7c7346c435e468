# Empty dependencies file for tst_PlacementRuns.
# This may be replaced when dependencies are built.
