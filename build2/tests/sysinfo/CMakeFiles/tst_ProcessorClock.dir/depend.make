# Empty dependencies file for tst_ProcessorClock.
# This may be replaced when dependencies are built.
