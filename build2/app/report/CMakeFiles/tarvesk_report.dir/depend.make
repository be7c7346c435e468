# Empty dependencies file for tarvesk_report.
# This may be replaced when dependencies are built.
