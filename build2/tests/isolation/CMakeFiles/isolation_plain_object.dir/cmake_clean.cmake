file(REMOVE_RECURSE
  "CMakeFiles/isolation_plain_object.dir/MalformedObjects.cpp.o"
  "CMakeFiles/isolation_plain_object.dir/MalformedObjects.cpp.o.d"
  "CMakeFiles/isolation_plain_object.dir/__/__/candidates/TarveskReference.cpp.o"
  "CMakeFiles/isolation_plain_object.dir/__/__/candidates/TarveskReference.cpp.o.d"
  "libisolation_plain_object.pdb"
  "libisolation_plain_object.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/isolation_plain_object.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
