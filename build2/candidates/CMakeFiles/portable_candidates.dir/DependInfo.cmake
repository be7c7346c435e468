
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/candidates/portable/Tarvesk_QRN_Pas_6.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_QRN_Pas_6.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_QRN_Pas_6.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_Tib_Pas_1.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_1.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_1.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_Tib_Pas_2.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_2.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_2.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_Tib_Pas_3.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_3.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_3.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_WEV_PAS.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_WEV_PAS_2.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_2.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_2.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_WEV_PAS_3.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_3.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_3.cpp.o.d"
  "/work/wt/i33/candidates/portable/Tarvesk_WEV_PAS_4.cpp" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_4.cpp.o" "gcc" "candidates/CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_4.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
