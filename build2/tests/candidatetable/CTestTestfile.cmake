# CMake generated Testfile for 
# Source directory: /work/wt/i33/tests/candidatetable
# Build directory: /work/wt/i33/build2/tests/candidatetable
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
add_test([=[candidateTable.good]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/good.txt" "-DEXPECTED=/work/wt/i33/tests/candidatetable/tables/good.expected" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_good" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.good]=] PROPERTIES  _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;4;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.column_missing]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/column_missing.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_column_missing" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.column_missing]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*a[ 
]+row[ 
]+has[ 
]+9[ 
]+columns,[ 
]+not[ 
]+8" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.name_twice]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/name_twice.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_name_twice" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.name_twice]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P[ 
]+has[ 
]+two[ 
]+rows" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.place_twice]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/place_twice.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_place_twice" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.place_twice]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*no[ 
]+row[ 
]+has[ 
]+place[ 
]+2" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.place_beyond_rows]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/place_beyond_rows.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_place_beyond_rows" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.place_beyond_rows]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*no[ 
]+row[ 
]+has[ 
]+place[ 
]+2" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.offset_off_the_grid]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/offset_off_the_grid.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_offset_off_the_grid" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.offset_off_the_grid]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P:[ 
]+a[ 
]+line[ 
]+offset[ 
]+is[ 
]+one[ 
]+of[ 
]+0,[ 
]+4,[ 
]+..,[ 
]+60,[ 
]+not[ 
]+18" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.offset_beyond_line]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/offset_beyond_line.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_offset_beyond_line" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.offset_beyond_line]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P:[ 
]+a[ 
]+line[ 
]+offset[ 
]+is[ 
]+one[ 
]+of[ 
]+0,[ 
]+4,[ 
]+..,[ 
]+60,[ 
]+not[ 
]+64" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.filler_after_no_copy]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/filler_after_no_copy.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_filler_after_no_copy" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.filler_after_no_copy]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P:[ 
]+a[ 
]+filler[ 
]+follows[ 
]+copy[ 
]+a,[ 
]+b,[ 
]+c[ 
]+or[ 
]+d,[ 
]+not[ 
]+e" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.stops_early_unclear]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/stops_early_unclear.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_stops_early_unclear" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.stops_early_unclear]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P:[ 
]+stops[ 
]+early[ 
]+is[ 
]+yes[ 
]+or[ 
]+no,[ 
]+not[ 
]+maybe" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.no_source]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/no_source.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_no_source" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.no_source]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_None[ 
]+has[ 
]+no[ 
]+source" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.two_sources]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/two_sources.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_two_sources" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.two_sources]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_Both[ 
]+has[ 
]+two[ 
]+sources" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.twin_of_a_twin]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/twin_of_a_twin.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_twin_of_a_twin" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.twin_of_a_twin]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P_2[ 
]+uses[ 
]+the[ 
]+code[ 
]+of[ 
]+Tarvesk_P_1,[ 
]+which[ 
]+is[ 
]+no[ 
]+implementation" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.twin_of_nothing]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/twin_of_nothing.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_twin_of_nothing" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.twin_of_nothing]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P_1[ 
]+uses[ 
]+the[ 
]+code[ 
]+of[ 
]+Tarvesk_Gone,[ 
]+which[ 
]+is[ 
]+no[ 
]+implementation" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
add_test([=[candidateTable.twin_stops_otherwise]=] "/usr/bin/cmake" "-DREADER=/work/wt/i33/candidates/CandidateTable.cmake" "-DTABLE=/work/wt/i33/tests/candidatetable/tables/twin_stops_otherwise.txt" "-DSCRATCH=/work/wt/i33/build2/tests/candidatetable/table_twin_stops_otherwise" "-P" "/work/wt/i33/tests/candidatetable/tst_CandidateTable.cmake")
set_tests_properties([=[candidateTable.twin_stops_otherwise]=] PROPERTIES  FAIL_REGULAR_EXPRESSION "^catalogue:|
catalogue:" PASS_REGULAR_EXPRESSION "CMake Error.*Tarvesk_P_1[ 
]+runs[ 
]+the[ 
]+code[ 
]+of[ 
]+Tarvesk_P,[ 
]+so[ 
]+it[ 
]+stops[ 
]+early[ 
]+exactly[ 
]+when" _BACKTRACE_TRIPLES "/work/wt/i33/tests/candidatetable/CMakeLists.txt;30;add_test;/work/wt/i33/tests/candidatetable/CMakeLists.txt;0;")
