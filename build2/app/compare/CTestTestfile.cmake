# CMake generated Testfile for 
# Source directory: /work/wt/i33/app/compare
# Build directory: /work/wt/i33/build2/app/compare
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
