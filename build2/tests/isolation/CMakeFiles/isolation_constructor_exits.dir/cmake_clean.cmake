file(REMOVE_RECURSE
  "CMakeFiles/isolation_constructor_exits.dir/MalformedObjects.cpp.o"
  "CMakeFiles/isolation_constructor_exits.dir/MalformedObjects.cpp.o.d"
  "CMakeFiles/isolation_constructor_exits.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/isolation_constructor_exits.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libisolation_constructor_exits.pdb"
  "libisolation_constructor_exits.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/isolation_constructor_exits.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
