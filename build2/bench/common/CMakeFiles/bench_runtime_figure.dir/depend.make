# Empty dependencies file for bench_runtime_figure.
# This may be replaced when dependencies are built.
