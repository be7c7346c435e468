# Empty custom commands generated dependencies file for tarvesk_compare_autogen.
# This may be replaced when dependencies are built.
