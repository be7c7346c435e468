# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/store
# Build directory: /work/wt/i33/build2/tests/store
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[store.sqlite]=] "/work/wt/i33/build2/tests/store/tst_ResultStore" "sqlite")
set_tests_properties([=[store.sqlite]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/store/CMakeLists.txt;18;tarvesk_add_test_entry;/work/wt/i33/tests/store/CMakeLists.txt;0;")
add_test([=[store.postgresql]=] "/work/wt/i33/build2/tests/store/tst_ResultStore" "postgresql")
set_tests_properties([=[store.postgresql]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/store/CMakeLists.txt;19;tarvesk_add_test_entry;/work/wt/i33/tests/store/CMakeLists.txt;0;")
add_test([=[store.runs]=] "/work/wt/i33/build2/tests/store/tst_ResultRuns")
set_tests_properties([=[store.runs]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/store/CMakeLists.txt;21;tarvesk_add_test;/work/wt/i33/tests/store/CMakeLists.txt;0;")
add_test([=[store.changes]=] "/work/wt/i33/build2/tests/store/tst_RunChanges")
set_tests_properties([=[store.changes]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/store/CMakeLists.txt;22;tarvesk_add_test;/work/wt/i33/tests/store/CMakeLists.txt;0;")
add_test([=[store.page]=] "/work/wt/i33/build2/tests/store/tst_ResultPage")
set_tests_properties([=[store.page]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/store/CMakeLists.txt;23;tarvesk_add_test;/work/wt/i33/tests/store/CMakeLists.txt;0;")
add_test([=[store.program]=] "/work/wt/i33/build2/tests/store/tst_StoreProgram")
set_tests_properties([=[store.program]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/store/CMakeLists.txt;24;tarvesk_add_test;/work/wt/i33/tests/store/CMakeLists.txt;0;")
