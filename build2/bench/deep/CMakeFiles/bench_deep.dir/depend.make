# Empty dependencies file for bench_deep.
# This may be replaced when dependencies are built.
