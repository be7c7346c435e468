# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/placement
# Build directory: /work/wt/i33/build2/tests/placement
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[placement.facts]=] "/work/wt/i33/build2/tests/placement/tst_RoutineFacts")
set_tests_properties([=[placement.facts]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=120000" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;49;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.movability]=] "/work/wt/i33/build2/tests/placement/tst_Movability")
set_tests_properties([=[placement.movability]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=120000" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;50;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.copies]=] "/work/wt/i33/build2/tests/placement/tst_RoutineCopies")
set_tests_properties([=[placement.copies]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=120000" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;51;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.layout]=] "/work/wt/i33/build2/tests/placement/tst_LayoutFacts")
set_tests_properties([=[placement.layout]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=120000" TIMEOUT "120" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;56;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.names]=] "/work/wt/i33/build2/tests/placement/tst_CopyNames")
set_tests_properties([=[placement.names]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=60000" TIMEOUT "60" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/CMakeLists.txt;33;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;57;tarvesk_add_test;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_sixteenPlacementsValidate]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "sixteenPlacementsValidate")
set_tests_properties([=[placement.program_sixteenPlacementsValidate]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_fourPlacementsBenchmark]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "fourPlacementsBenchmark")
set_tests_properties([=[placement.program_fourPlacementsBenchmark]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_unmovableRoutinesAreRefused]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "unmovableRoutinesAreRefused")
set_tests_properties([=[placement.program_unmovableRoutinesAreRefused]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_placementsNeedALoadedObject]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "placementsNeedALoadedObject")
set_tests_properties([=[placement.program_placementsNeedALoadedObject]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_explainBuiltIn]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "explainBuiltIn")
set_tests_properties([=[placement.program_explainBuiltIn]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_explainMatchesNothing]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "explainMatchesNothing")
set_tests_properties([=[placement.program_explainMatchesNothing]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
add_test([=[placement.program_explainLoadsNothing]=] "/work/wt/i33/build2/tests/placement/tst_PlacementRuns" "explainLoadsNothing")
set_tests_properties([=[placement.program_explainLoadsNothing]=] PROPERTIES  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;QTEST_FUNCTION_TIMEOUT=900000" TIMEOUT "900" _BACKTRACE_TRIPLES "/work/wt/i33/tests/CMakeLists.txt;18;add_test;/work/wt/i33/tests/placement/CMakeLists.txt;68;tarvesk_add_test_entry;/work/wt/i33/tests/placement/CMakeLists.txt;0;")
