# Empty dependencies file for tarvesk_results_store.
# This may be replaced when dependencies are built.
