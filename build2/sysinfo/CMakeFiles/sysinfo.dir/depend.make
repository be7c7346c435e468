# Empty dependencies file for sysinfo.
# This may be replaced when dependencies are built.
