# Empty dependencies file for tarvesk_store_testing.
# This may be replaced when dependencies are built.
