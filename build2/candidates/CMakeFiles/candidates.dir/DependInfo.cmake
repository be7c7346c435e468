
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/wt/i33/build2/candidates/CandidateCopies.S" "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/CandidateCopies.S.o"
  )
set(CMAKE_ASM_COMPILER_ID "GNU")

# Preprocessor definitions for this target.
set(CMAKE_TARGET_DEFINITIONS_ASM
  "_FILE_OFFSET_BITS=64"
  )

# The include file search paths:
set(CMAKE_ASM_TARGET_INCLUDE_PATH
  "/work/wt/i33/candidates"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/build2/candidates/CandidateLayout.cpp" "candidates/CMakeFiles/candidates.dir/CandidateLayout.cpp.o" "gcc" "candidates/CMakeFiles/candidates.dir/CandidateLayout.cpp.o.d"
  "/work/wt/i33/candidates/CandidateText.cpp" "candidates/CMakeFiles/candidates.dir/CandidateText.cpp.o" "gcc" "candidates/CMakeFiles/candidates.dir/CandidateText.cpp.o.d"
  "/work/wt/i33/build2/candidates/Catalogue.cpp" "candidates/CMakeFiles/candidates.dir/Catalogue.cpp.o" "gcc" "candidates/CMakeFiles/candidates.dir/Catalogue.cpp.o.d"
  "/work/wt/i33/candidates/TarveskReference.cpp" "candidates/CMakeFiles/candidates.dir/TarveskReference.cpp.o" "gcc" "candidates/CMakeFiles/candidates.dir/TarveskReference.cpp.o.d"
  "/work/wt/i33/candidates/Tarvesk_WEV.cpp" "candidates/CMakeFiles/candidates.dir/Tarvesk_WEV.cpp.o" "gcc" "candidates/CMakeFiles/candidates.dir/Tarvesk_WEV.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
