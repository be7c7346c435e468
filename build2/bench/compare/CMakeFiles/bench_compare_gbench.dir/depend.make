# Empty dependencies file for bench_compare_gbench.
# This may be replaced when dependencies are built.
