# Empty dependencies file for placement_bench_portable.
# This may be replaced when dependencies are built.
