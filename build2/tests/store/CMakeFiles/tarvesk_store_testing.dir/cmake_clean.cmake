file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_store_testing.dir/GeneratedResults.cpp.o"
  "CMakeFiles/tarvesk_store_testing.dir/GeneratedResults.cpp.o.d"
  "CMakeFiles/tarvesk_store_testing.dir/PrivateCluster.cpp.o"
  "CMakeFiles/tarvesk_store_testing.dir/PrivateCluster.cpp.o.d"
  "libtarvesk_store_testing.a"
  "libtarvesk_store_testing.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_store_testing.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
