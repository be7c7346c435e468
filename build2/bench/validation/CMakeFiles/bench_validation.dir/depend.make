# Empty dependencies file for bench_validation.
# This may be replaced when dependencies are built.
