# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/report
# Build directory: /work/wt/i33/build2/tests/report
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[report.lines]=] "/work/wt/i33/build2/tests/report/tst_ReportLines")
set_tests_properties([=[report.lines]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/report/CMakeLists.txt;2;tarvesk_add_test;/work/wt/i33/tests/report/CMakeLists.txt;0;")
add_test([=[report.spread]=] "/work/wt/i33/build2/tests/report/tst_SpreadAnalysis")
set_tests_properties([=[report.spread]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/report/CMakeLists.txt;3;tarvesk_add_test;/work/wt/i33/tests/report/CMakeLists.txt;0;")
add_test([=[report.randomSort]=] "/work/wt/i33/build2/tests/report/tst_ReportRandom" "sortMatchesBubbleSort" "sortOfAppendedLineMatchesBubbleSort")
set_tests_properties([=[report.randomSort]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/report/CMakeLists.txt;8;tarvesk_add_test_entry;/work/wt/i33/tests/report/CMakeLists.txt;0;")
add_test([=[report.randomSpread]=] "/work/wt/i33/build2/tests/report/tst_ReportRandom" "measurementMatchesQuadratic" "alignmentMatchesQuadratic")
set_tests_properties([=[report.randomSpread]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/report/CMakeLists.txt;10;tarvesk_add_test_entry;/work/wt/i33/tests/report/CMakeLists.txt;0;")
