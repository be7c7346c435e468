
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "ASM"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_ASM
  "/work/wt/i33/app/benchmark/BenchmarkLoopNest.S" "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/BenchmarkLoopNest.S.o"
  "/work/wt/i33/app/benchmark/BenchmarkPass.S" "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/BenchmarkPass.S.o"
  "/work/wt/i33/app/benchmark/ReferenceChain.S" "/work/wt/i33/build2/app/benchmark/CMakeFiles/tarvesk_benchmark.dir/ReferenceChain.S.o"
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
  "app/benchmark/tarvesk_benchmark_autogen/include"
  "/work/wt/i33/app/benchmark"
  "/work/wt/i33/app/catalogue"
  "/work/wt/i33/app/common"
  "/work/wt/i33/app/placement"
  "/work/wt/i33/candidates"
  "/work/wt/i33/app/resultfile"
  "/work/wt/i33/sysinfo"
  "/work/wt/i33/platform"
  "/usr/include/i386-linux-gnu/qt6/QtCore"
  "/usr/include/i386-linux-gnu/qt6"
  "/usr/lib/i386-linux-gnu/qt6/mkspecs/linux-g++"
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i33/app/benchmark/BenchmarkKernel.cpp" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/BenchmarkKernel.cpp.o" "gcc" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/BenchmarkKernel.cpp.o.d"
  "/work/wt/i33/app/benchmark/BenchmarkStatistics.cpp" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/BenchmarkStatistics.cpp.o" "gcc" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/BenchmarkStatistics.cpp.o.d"
  "/work/wt/i33/app/benchmark/NoisySetUp.cpp" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/NoisySetUp.cpp.o" "gcc" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/NoisySetUp.cpp.o.d"
  "/work/wt/i33/app/benchmark/RunStatistics.cpp" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/RunStatistics.cpp.o" "gcc" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/RunStatistics.cpp.o.d"
  "/work/wt/i33/build2/app/benchmark/tarvesk_benchmark_autogen/mocs_compilation.cpp" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/tarvesk_benchmark_autogen/mocs_compilation.cpp.o" "gcc" "app/benchmark/CMakeFiles/tarvesk_benchmark.dir/tarvesk_benchmark_autogen/mocs_compilation.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i33/build2/app/catalogue/CMakeFiles/tarvesk_catalogue.dir/DependInfo.cmake"
  "/work/wt/i33/build2/sysinfo/CMakeFiles/sysinfo.dir/DependInfo.cmake"
  "/work/wt/i33/build2/platform/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/placement/CMakeFiles/tarvesk_placement.dir/DependInfo.cmake"
  "/work/wt/i33/build2/app/resultfile/CMakeFiles/tarvesk_resultfile.dir/DependInfo.cmake"
  "/work/wt/i33/build2/candidates/CMakeFiles/candidates.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
