# CMake generated Testfile for 
# Source directory: /work/wt/i33/app/benchmark
# Build directory: /work/wt/i33/build2/app/benchmark
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
