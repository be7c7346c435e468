# Empty dependencies file for bench_results_memory.
# This may be replaced when dependencies are built.
