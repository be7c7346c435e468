file(REMOVE_RECURSE
  "CMakeFiles/literal_loop_nest.dir/LiteralLoopNest.cpp.o"
  "CMakeFiles/literal_loop_nest.dir/LiteralLoopNest.cpp.o.d"
  "libliteral_loop_nest.a"
  "libliteral_loop_nest.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/literal_loop_nest.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
