# CMake generated Testfile for 
# Source directory: /work/wt/i33/bench/layout
# Build directory: /work/wt/i33/build2/bench/layout
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
