# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/parallel
# Build directory: /work/wt/i33/build2/tests/parallel
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[parallel.validation]=] "/work/wt/i33/build2/tests/parallel/tst_ParallelValidation")
set_tests_properties([=[parallel.validation]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/parallel/CMakeLists.txt;4;tarvesk_add_test;/work/wt/i33/tests/parallel/CMakeLists.txt;0;")
