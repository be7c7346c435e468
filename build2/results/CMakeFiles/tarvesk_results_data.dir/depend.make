# Empty dependencies file for tarvesk_results_data.
# This may be replaced when dependencies are built.
