file(REMOVE_RECURSE
  "CMakeFiles/isolation_hostile.dir/HostileRoutines.cpp.o"
  "CMakeFiles/isolation_hostile.dir/HostileRoutines.cpp.o.d"
  "CMakeFiles/isolation_hostile.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/isolation_hostile.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libisolation_hostile.pdb"
  "libisolation_hostile.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/isolation_hostile.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
