file(REMOVE_RECURSE
  "CMakeFiles/tst_RoutineFacts_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_RoutineFacts_autogen.dir/ParseCache.txt"
  "tst_RoutineFacts_autogen"
  "CMakeFiles/tst_RoutineFacts.dir/tst_RoutineFacts.cpp.o"
  "CMakeFiles/tst_RoutineFacts.dir/tst_RoutineFacts.cpp.o.d"
  "CMakeFiles/tst_RoutineFacts.dir/tst_RoutineFacts_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_RoutineFacts.dir/tst_RoutineFacts_autogen/mocs_compilation.cpp.o.d"
  "tst_RoutineFacts"
  "tst_RoutineFacts.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_RoutineFacts.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
