# Empty dependencies file for resultfile_appender.
# This may be replaced when dependencies are built.
