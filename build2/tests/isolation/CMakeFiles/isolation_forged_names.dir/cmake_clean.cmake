file(REMOVE_RECURSE
  "CMakeFiles/isolation_forged_names.dir/MalformedObjects.cpp.o"
  "CMakeFiles/isolation_forged_names.dir/MalformedObjects.cpp.o.d"
  "CMakeFiles/isolation_forged_names.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/isolation_forged_names.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libisolation_forged_names.pdb"
  "libisolation_forged_names.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/isolation_forged_names.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
