
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/wt/i33/tests/registers/BrokenConvention.S" "/work/wt/i33/build2/tests/registers/CMakeFiles/tst_Registers.dir/BrokenConvention.S.o"
  "/work/wt/i33/tests/registers/RegisterThunk.S" "/work/wt/i33/build2/tests/registers/CMakeFiles/tst_Registers.dir/RegisterThunk.S.o"
  )
set(CMAKE_ASM_COMPILER_ID "GNU")

# Preprocessor definitions for this target.
set(CMAKE_TARGET_DEFINITIONS_ASM
  "QT_CORE_LIB"
  "QT_NO_DEBUG"
  "QT_TESTCASE_BUILDDIR=\"/work/wt/i33/build2/tests/registers\""
  "QT_TESTCASE_SOURCEDIR=\"/work/wt/i33/tests/registers\""
  "QT_TESTLIB_LIB"
  "_FILE_OFFSET_BITS=64"
  )

# The include file search paths:
set(CMAKE_ASM_TARGET_INCLUDE_PATH
  "tests/registers/tst_Registers_autogen/include"
  "/work/wt/i33/tests/common"
  "/work/wt/i33/candidates"
  "/usr/include/i386-linux-gnu/qt6/QtTest"
  "/usr/include/i386-linux-gnu/qt6"
  "/usr/include/i386-linux-gnu/qt6/QtCore"
  "/usr/lib/i386-linux-gnu/qt6/mkspecs/linux-g++"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/tests/registers/tst_Registers.cpp" "tests/registers/CMakeFiles/tst_Registers.dir/tst_Registers.cpp.o" "gcc" "tests/registers/CMakeFiles/tst_Registers.dir/tst_Registers.cpp.o.d"
  "/work/wt/i33/build2/tests/registers/tst_Registers_autogen/mocs_compilation.cpp" "tests/registers/CMakeFiles/tst_Registers.dir/tst_Registers_autogen/mocs_compilation.cpp.o" "gcc" "tests/registers/CMakeFiles/tst_Registers.dir/tst_Registers_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
