# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/compare
# Build directory: /work/wt/i33/build2/tests/compare
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[compare.statistics]=] "/work/wt/i33/build2/tests/compare/tst_ComparisonStatistics")
set_tests_properties([=[compare.statistics]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/compare/CMakeLists.txt;6;tarvesk_add_test;/work/wt/i33/tests/compare/CMakeLists.txt;0;")
add_test([=[compare.program_badCommandLines]=] "/work/wt/i33/build2/tests/compare/tst_ComparisonRuns" "badCommandLines")
set_tests_properties([=[compare.program_badCommandLines]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/compare/CMakeLists.txt;16;tarvesk_add_test_entry;/work/wt/i33/tests/compare/CMakeLists.txt;0;")
add_test([=[compare.program_identicalRoutinesAreTheSame]=] "/work/wt/i33/build2/tests/compare/tst_ComparisonRuns" "identicalRoutinesAreTheSame")
set_tests_properties([=[compare.program_identicalRoutinesAreTheSame]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/compare/CMakeLists.txt;16;tarvesk_add_test_entry;/work/wt/i33/tests/compare/CMakeLists.txt;0;")
add_test([=[compare.program_knownDifferenceAtTwoPlacements]=] "/work/wt/i33/build2/tests/compare/tst_ComparisonRuns" "knownDifferenceAtTwoPlacements")
set_tests_properties([=[compare.program_knownDifferenceAtTwoPlacements]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/compare/CMakeLists.txt;16;tarvesk_add_test_entry;/work/wt/i33/tests/compare/CMakeLists.txt;0;")
add_test([=[compare.program_builtInsInTheToolsProcess]=] "/work/wt/i33/build2/tests/compare/tst_ComparisonRuns" "builtInsInTheToolsProcess")
set_tests_properties([=[compare.program_builtInsInTheToolsProcess]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/compare/CMakeLists.txt;16;tarvesk_add_test_entry;/work/wt/i33/tests/compare/CMakeLists.txt;0;")
