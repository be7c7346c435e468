file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_results_store.dir/ResultStore.cpp.o"
  "CMakeFiles/tarvesk_results_store.dir/ResultStore.cpp.o.d"
  "libtarvesk_results_store.a"
  "libtarvesk_results_store.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_results_store.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
