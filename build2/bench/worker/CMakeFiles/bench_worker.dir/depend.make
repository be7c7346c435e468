# Empty dependencies file for bench_worker.
# This may be replaced when dependencies are built.
