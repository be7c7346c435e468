# Empty dependencies file for tst_ProcessorDescription.
# This may be replaced when dependencies are built.
