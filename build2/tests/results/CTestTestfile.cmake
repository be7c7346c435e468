# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/results
# Build directory: /work/wt/i33/build2/tests/results
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[results.read]=] "/work/wt/i33/build2/tests/results/tst_ResultRead")
set_tests_properties([=[results.read]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/results/CMakeLists.txt;4;tarvesk_add_test;/work/wt/i33/tests/results/CMakeLists.txt;0;")
add_test([=[results.table]=] "/work/wt/i33/build2/tests/results/tst_ResultTable")
set_tests_properties([=[results.table]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/results/CMakeLists.txt;5;tarvesk_add_test;/work/wt/i33/tests/results/CMakeLists.txt;0;")
add_test([=[results.layout]=] "/work/wt/i33/build2/tests/results/tst_ResultLayout")
set_tests_properties([=[results.layout]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/results/CMakeLists.txt;6;tarvesk_add_test;/work/wt/i33/tests/results/CMakeLists.txt;0;")
add_test([=[results.chart]=] "/work/wt/i33/build2/tests/results/tst_ResultChart")
set_tests_properties([=[results.chart]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/results/CMakeLists.txt;7;tarvesk_add_test;/work/wt/i33/tests/results/CMakeLists.txt;0;")
add_test([=[results.program]=] "/work/wt/i33/build2/tests/results/tst_ResultsProgram")
set_tests_properties([=[results.program]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/results/CMakeLists.txt;8;tarvesk_add_test;/work/wt/i33/tests/results/CMakeLists.txt;0;")
