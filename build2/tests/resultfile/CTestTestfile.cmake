# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/resultfile
# Build directory: /work/wt/i33/build2/tests/resultfile
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[resultFile.block]=] "/work/wt/i33/build2/tests/resultfile/tst_ResultFileBlock")
set_tests_properties([=[resultFile.block]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/resultfile/CMakeLists.txt;2;tarvesk_add_test;/work/wt/i33/tests/resultfile/CMakeLists.txt;0;")
add_test([=[resultFile.switches]=] "/work/wt/i33/build2/tests/resultfile/tst_CommandLine")
set_tests_properties([=[resultFile.switches]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/resultfile/CMakeLists.txt;3;tarvesk_add_test;/work/wt/i33/tests/resultfile/CMakeLists.txt;0;")
add_test([=[resultFile.json]=] "/work/wt/i33/build2/tests/resultfile/tst_RunJson")
set_tests_properties([=[resultFile.json]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/resultfile/CMakeLists.txt;4;tarvesk_add_test;/work/wt/i33/tests/resultfile/CMakeLists.txt;0;")
add_test([=[resultFile.concurrency]=] "/work/wt/i33/build2/tests/resultfile/tst_ResultFileConcurrency")
set_tests_properties([=[resultFile.concurrency]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/resultfile/CMakeLists.txt;21;tarvesk_add_test;/work/wt/i33/tests/resultfile/CMakeLists.txt;0;")
add_test([=[resultFile.faults]=] "/work/wt/i33/build2/tests/resultfile/tst_ResultFileFaults")
set_tests_properties([=[resultFile.faults]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=300000" TIMEOUT "300" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/resultfile/CMakeLists.txt;26;tarvesk_add_test;/work/wt/i33/tests/resultfile/CMakeLists.txt;0;")
