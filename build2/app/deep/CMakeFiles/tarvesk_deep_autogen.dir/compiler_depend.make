# Empty custom commands generated dependencies file for tarvesk_deep_autogen.
# This may be replaced when dependencies are built.
