file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_example_cpp.dir/Tarvesk_Example_Cpp.cpp.o"
  "CMakeFiles/tarvesk_example_cpp.dir/Tarvesk_Example_Cpp.cpp.o.d"
  "libtarvesk_example_cpp.pdb"
  "libtarvesk_example_cpp.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_example_cpp.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
