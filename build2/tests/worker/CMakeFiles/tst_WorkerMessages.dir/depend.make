# Empty dependencies file for tst_WorkerMessages.
# This may be replaced when dependencies are built.
