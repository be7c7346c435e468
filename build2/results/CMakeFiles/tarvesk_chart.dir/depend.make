# Empty dependencies file for tarvesk_chart.
# This may be replaced when dependencies are built.
