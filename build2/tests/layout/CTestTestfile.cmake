# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/layout
# Build directory: /work/wt/i33/build2/tests/layout
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[layout.placement]=] "/work/wt/i33/build2/tests/layout/tst_Layout")
set_tests_properties([=[layout.placement]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/layout/CMakeLists.txt;1;tarvesk_add_test;/work/wt/i33/tests/layout/CMakeLists.txt;0;")
