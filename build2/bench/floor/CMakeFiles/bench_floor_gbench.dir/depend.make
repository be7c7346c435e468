# Empty dependencies file for bench_floor_gbench.
# This may be replaced when dependencies are built.
