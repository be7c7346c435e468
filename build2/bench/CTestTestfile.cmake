# CMake generated Testfile for 
# Source directory: /work/wt/i33/bench
# Build directory: /work/wt/i33/build2/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("common")
subdirs("compare")
subdirs("deep")
subdirs("floor")
subdirs("kernel")
subdirs("layout")
subdirs("placement")
subdirs("report")
subdirs("resultfile")
subdirs("results")
subdirs("store")
subdirs("validation")
subdirs("worker")
