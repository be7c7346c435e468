# CMake generated Testfile for 
# Source directory: /work/wt/i33/bench/report
# Build directory: /work/wt/i33/build2/bench/report
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
