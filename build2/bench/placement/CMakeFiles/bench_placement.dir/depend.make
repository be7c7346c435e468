# Empty dependencies file for bench_placement.
# This may be replaced when dependencies are built.
