# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests
# Build directory: /work/wt/i33/build2/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("benchmark")
subdirs("candidatetable")
subdirs("compare")
subdirs("contract")
subdirs("deep")
subdirs("isolation")
subdirs("layout")
subdirs("output")
subdirs("parallel")
subdirs("placement")
subdirs("platform")
subdirs("progress")
subdirs("registers")
subdirs("report")
subdirs("resultfile")
subdirs("results")
subdirs("session")
subdirs("store")
subdirs("sysinfo")
subdirs("unattended")
subdirs("validation")
subdirs("window")
subdirs("worker")
