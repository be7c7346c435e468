# Empty dependencies file for chosen_candidate.
# This may be replaced when dependencies are built.
