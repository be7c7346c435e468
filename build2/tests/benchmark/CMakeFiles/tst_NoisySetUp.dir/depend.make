# Empty dependencies file for tst_NoisySetUp.
# This may be replaced when dependencies are built.
