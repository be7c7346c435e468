# Empty dependencies file for bench_store.
# This may be replaced when dependencies are built.
