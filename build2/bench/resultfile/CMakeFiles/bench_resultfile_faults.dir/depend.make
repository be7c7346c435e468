# Empty dependencies file for bench_resultfile_faults.
# This may be replaced when dependencies are built.
