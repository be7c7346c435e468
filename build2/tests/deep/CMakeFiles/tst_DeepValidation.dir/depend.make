# Empty dependencies file for tst_DeepValidation.
# This may be replaced when dependencies are built.
