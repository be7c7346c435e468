# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/platform
# Build directory: /work/wt/i33/build2/tests/platform
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[platform.lockedFile]=] "/work/wt/i33/build2/tests/platform/tst_LockedFile")
set_tests_properties([=[platform.lockedFile]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/platform/CMakeLists.txt;2;tarvesk_add_test;/work/wt/i33/tests/platform/CMakeLists.txt;0;")
add_test([=[platform.faultGuard]=] "/work/wt/i33/build2/tests/platform/tst_FaultGuard")
set_tests_properties([=[platform.faultGuard]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/platform/CMakeLists.txt;3;tarvesk_add_test;/work/wt/i33/tests/platform/CMakeLists.txt;0;")
