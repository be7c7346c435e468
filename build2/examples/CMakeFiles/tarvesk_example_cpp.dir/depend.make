# Empty dependencies file for tarvesk_example_cpp.
# This may be replaced when dependencies are built.
