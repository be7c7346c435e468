
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/deep/tst_DeepValidation.cpp" "tests/deep/CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation.cpp.o" "gcc" "tests/deep/CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation.cpp.o.d"
  "/work/wt/i33/build2/tests/deep/tst_DeepValidation_autogen/mocs_compilation.cpp" "tests/deep/CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation_autogen/mocs_compilation.cpp.o" "gcc" "tests/deep/CMakeFiles/tst_DeepValidation.dir/tst_DeepValidation_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/deep/CMakeFiles/tarvesk_deep.dir/DependInfo.cmake"
  "/work/wt/i33/build2/tests/deep/CMakeFiles/deep_fixtures.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
