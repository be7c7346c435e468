file(REMOVE_RECURSE
  "CMakeFiles/isolation_constructor_loops.dir/MalformedObjects.cpp.o"
  "CMakeFiles/isolation_constructor_loops.dir/MalformedObjects.cpp.o.d"
  "CMakeFiles/isolation_constructor_loops.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/isolation_constructor_loops.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libisolation_constructor_loops.pdb"
  "libisolation_constructor_loops.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/isolation_constructor_loops.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
