
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/wt/i33/app/deep/ConventionCall.S" "/work/wt/i33/build2/app/deep/CMakeFiles/tarvesk_deep.dir/ConventionCall.S.o"
  )
set(CMAKE_ASM_COMPILER_ID "GNU")

# Preprocessor definitions for this target.
set(CMAKE_TARGET_DEFINITIONS_ASM
  "QT_CORE_LIB"
  "QT_NO_DEBUG"
  "_FILE_OFFSET_BITS=64"
  )

# The include file search paths:
set(CMAKE_ASM_TARGET_INCLUDE_PATH
  "app/deep/tarvesk_deep_autogen/include"
  "/work/wt/i33/app/deep"
  "/work/wt/i33/candidates"
  "/work/wt/i33/platform"
  "/usr/include/i386-linux-gnu/qt6/QtCore"
  "/usr/include/i386-linux-gnu/qt6"
  "/usr/lib/i386-linux-gnu/qt6/mkspecs/linux-g++"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/app/deep/ConventionCall.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/ConventionCall.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/ConventionCall.cpp.o.d"
  "/work/wt/i33/app/deep/DeepArena.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepArena.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepArena.cpp.o.d"
  "/work/wt/i33/app/deep/DeepCase.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepCase.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepCase.cpp.o.d"
  "/work/wt/i33/app/deep/DeepPhases.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepPhases.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepPhases.cpp.o.d"
  "/work/wt/i33/app/deep/DeepReport.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepReport.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepReport.cpp.o.d"
  "/work/wt/i33/app/deep/DeepRunner.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepRunner.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepRunner.cpp.o.d"
  "/work/wt/i33/app/deep/DeepShrink.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepShrink.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepShrink.cpp.o.d"
  "/work/wt/i33/app/deep/DeepValidation.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepValidation.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/DeepValidation.cpp.o.d"
  "/work/wt/i33/build2/app/deep/tarvesk_deep_autogen/mocs_compilation.cpp" "app/deep/CMakeFiles/tarvesk_deep.dir/tarvesk_deep_autogen/mocs_compilation.cpp.o" "gcc" "app/deep/CMakeFiles/tarvesk_deep.dir/tarvesk_deep_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
