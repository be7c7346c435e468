file(REMOVE_RECURSE
  "CMakeFiles/isolation_plain_sysv.dir/MalformedObjects.cpp.o"
  "CMakeFiles/isolation_plain_sysv.dir/MalformedObjects.cpp.o.d"
  "CMakeFiles/isolation_plain_sysv.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/isolation_plain_sysv.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libisolation_plain_sysv.pdb"
  "libisolation_plain_sysv.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/isolation_plain_sysv.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
