# Empty dependencies file for google_benchmark_context.
# This may be replaced when dependencies are built.
