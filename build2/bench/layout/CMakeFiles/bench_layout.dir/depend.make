# Empty dependencies file for bench_layout.
# This may be replaced when dependencies are built.
