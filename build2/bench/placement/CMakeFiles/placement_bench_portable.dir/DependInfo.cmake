
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/candidates/portable/Tarvesk_QRN_Pas_6.cpp" "bench/placement/CMakeFiles/placement_bench_portable.dir/__/__/candidates/portable/Tarvesk_QRN_Pas_6.cpp.o" "gcc" "bench/placement/CMakeFiles/placement_bench_portable.dir/__/__/candidates/portable/Tarvesk_QRN_Pas_6.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
