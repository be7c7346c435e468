# Empty dependencies file for bench_runtimes.
# This may be replaced when dependencies are built.
