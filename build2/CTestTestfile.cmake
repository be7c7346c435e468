# CMake generated Testfile for 
# Source directory: /work/wt/i33
# Build directory: /work/wt/i33/build2
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform")
subdirs("candidates")
subdirs("sysinfo")
subdirs("app")
subdirs("results")
subdirs("examples")
subdirs("tests")
subdirs("bench")
