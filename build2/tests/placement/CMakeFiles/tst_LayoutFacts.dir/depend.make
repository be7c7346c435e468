# Empty dependencies file for tst_LayoutFacts.
# This may be replaced when dependencies are built.
