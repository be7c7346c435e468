file(REMOVE_RECURSE
  "CMakeFiles/tarvesk-results.dir/TarveskResults.cpp.o"
  "CMakeFiles/tarvesk-results.dir/TarveskResults.cpp.o.d"
  "tarvesk-results"
  "tarvesk-results.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk-results.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
