# Empty custom commands generated dependencies file for tarvesk_placement_autogen.
# This may be replaced when dependencies are built.
