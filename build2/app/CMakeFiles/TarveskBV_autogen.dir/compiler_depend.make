# Empty custom commands generated dependencies file for TarveskBV_autogen.
# This may be replaced when dependencies are built.
