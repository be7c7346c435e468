file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_deep_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_deep_autogen.dir/ParseCache.txt"
  "tarvesk_deep_autogen"
  "CMakeFiles/tarvesk_deep.dir/ConventionCall.S.o"
  "CMakeFiles/tarvesk_deep.dir/ConventionCall.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/ConventionCall.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepArena.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepArena.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepCase.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepCase.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepPhases.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepPhases.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepReport.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepReport.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepRunner.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepRunner.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepShrink.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepShrink.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/DeepValidation.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/DeepValidation.cpp.o.d"
  "CMakeFiles/tarvesk_deep.dir/tarvesk_deep_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_deep.dir/tarvesk_deep_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_deep.a"
  "libtarvesk_deep.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tarvesk_deep.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
