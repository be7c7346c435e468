# Empty dependencies file for tst_WindowFloorTiming.
# This may be replaced when dependencies are built.
