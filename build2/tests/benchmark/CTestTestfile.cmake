# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/benchmark
# Build directory: /work/wt/i33/build2/tests/benchmark
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[benchmark.kernel]=] "/work/wt/i33/build2/tests/benchmark/tst_BenchmarkKernel")
set_tests_properties([=[benchmark.kernel]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=600000" TIMEOUT "600" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/benchmark/CMakeLists.txt;1;tarvesk_add_test;/work/wt/i33/tests/benchmark/CMakeLists.txt;0;")
add_test([=[benchmark.noisySetUp]=] "/work/wt/i33/build2/tests/benchmark/tst_NoisySetUp")
set_tests_properties([=[benchmark.noisySetUp]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/benchmark/CMakeLists.txt;3;tarvesk_add_test;/work/wt/i33/tests/benchmark/CMakeLists.txt;0;")
