# CMake generated Testfile for 
# Source directory: /work/wt/i33/app
# Build directory: /work/wt/i33/build2/app
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("common")
subdirs("catalogue")
subdirs("placement")
subdirs("validation")
subdirs("deep")
subdirs("benchmark")
subdirs("compare")
subdirs("report")
subdirs("resultfile")
subdirs("session")
subdirs("worker")
subdirs("output")
