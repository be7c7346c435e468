# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/sysinfo
# Build directory: /work/wt/i33/build2/tests/sysinfo
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[sysinfo.identification]=] "/work/wt/i33/build2/tests/sysinfo/tst_Identification")
set_tests_properties([=[sysinfo.identification]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/sysinfo/CMakeLists.txt;6;tarvesk_add_test;/work/wt/i33/tests/sysinfo/CMakeLists.txt;0;")
add_test([=[sysinfo.description]=] "/work/wt/i33/build2/tests/sysinfo/tst_ProcessorDescription")
set_tests_properties([=[sysinfo.description]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=120000" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/sysinfo/CMakeLists.txt;7;tarvesk_add_test;/work/wt/i33/tests/sysinfo/CMakeLists.txt;0;")
add_test([=[sysinfo.clock]=] "/work/wt/i33/build2/tests/sysinfo/tst_ProcessorClock")
set_tests_properties([=[sysinfo.clock]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/sysinfo/CMakeLists.txt;8;tarvesk_add_test;/work/wt/i33/tests/sysinfo/CMakeLists.txt;0;")
add_test([=[sysinfo.environment]=] "/work/wt/i33/build2/tests/sysinfo/tst_Environment")
set_tests_properties([=[sysinfo.environment]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/sysinfo/CMakeLists.txt;22;tarvesk_add_test;/work/wt/i33/tests/sysinfo/CMakeLists.txt;0;")
