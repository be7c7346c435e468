file(REMOVE_RECURSE
  "CMakeFiles/tst_FaultGuard_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_FaultGuard_autogen.dir/ParseCache.txt"
  "tst_FaultGuard_autogen"
  "CMakeFiles/tst_FaultGuard.dir/FaultFixtures.S.o"
  "CMakeFiles/tst_FaultGuard.dir/tst_FaultGuard.cpp.o"
  "CMakeFiles/tst_FaultGuard.dir/tst_FaultGuard.cpp.o.d"
  "CMakeFiles/tst_FaultGuard.dir/tst_FaultGuard_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_FaultGuard.dir/tst_FaultGuard_autogen/mocs_compilation.cpp.o.d"
  "tst_FaultGuard"
  "tst_FaultGuard.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM CXX)
  include(CMakeFiles/tst_FaultGuard.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
