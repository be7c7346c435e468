# Empty dependencies file for portable_candidates.
# This may be replaced when dependencies are built.
