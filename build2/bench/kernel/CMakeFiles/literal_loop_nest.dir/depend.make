# Empty dependencies file for literal_loop_nest.
# This may be replaced when dependencies are built.
