# Empty dependencies file for tst_ParallelValidation.
# This may be replaced when dependencies are built.
