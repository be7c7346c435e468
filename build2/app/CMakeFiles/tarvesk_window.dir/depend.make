# Empty dependencies file for tarvesk_window.
# This may be replaced when dependencies are built.
