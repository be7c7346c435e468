# Empty dependencies file for TarveskBV.
# This may be replaced when dependencies are built.
