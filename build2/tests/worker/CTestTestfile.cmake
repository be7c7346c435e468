# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/worker
# Build directory: /work/wt/i33/build2/tests/worker
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[worker.messages]=] "/work/wt/i33/build2/tests/worker/tst_WorkerMessages")
set_tests_properties([=[worker.messages]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/worker/CMakeLists.txt;2;tarvesk_add_test;/work/wt/i33/tests/worker/CMakeLists.txt;0;")
