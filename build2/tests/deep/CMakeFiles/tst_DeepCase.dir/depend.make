# Empty dependencies file for tst_DeepCase.
# This may be replaced when dependencies are built.
