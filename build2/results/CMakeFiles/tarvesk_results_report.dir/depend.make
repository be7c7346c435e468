# Empty dependencies file for tarvesk_results_report.
# This may be replaced when dependencies are built.
