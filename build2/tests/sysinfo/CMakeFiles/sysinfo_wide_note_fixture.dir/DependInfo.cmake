
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/wt/i33/build2/tests/sysinfo/sysinfo_wide_note_fixture_package_note.s" "/work/wt/i33/build2/tests/sysinfo/CMakeFiles/sysinfo_wide_note_fixture.dir/sysinfo_wide_note_fixture_package_note.s.o"
  )
set(CMAKE_ASM_COMPILER_ID "GNU")

# Preprocessor definitions for this target.
set(CMAKE_TARGET_DEFINITIONS_ASM
  "_FILE_OFFSET_BITS=64"
  )

# The include file search paths:
set(CMAKE_ASM_TARGET_INCLUDE_PATH
  "/work/wt/i33/sysinfo"
  "/work/wt/i33/platform"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/sysinfo/VersionFixture.cpp" "tests/sysinfo/CMakeFiles/sysinfo_wide_note_fixture.dir/VersionFixture.cpp.o" "gcc" "tests/sysinfo/CMakeFiles/sysinfo_wide_note_fixture.dir/VersionFixture.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
