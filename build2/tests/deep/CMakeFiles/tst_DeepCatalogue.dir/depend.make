# Empty dependencies file for tst_DeepCatalogue.
# This may be replaced when dependencies are built.
