file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowCommands_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowCommands_autogen.dir/ParseCache.txt"
  "tst_WindowCommands_autogen"
  "CMakeFiles/tst_WindowCommands.dir/tst_WindowCommands.cpp.o"
  "CMakeFiles/tst_WindowCommands.dir/tst_WindowCommands.cpp.o.d"
  "CMakeFiles/tst_WindowCommands.dir/tst_WindowCommands_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowCommands.dir/tst_WindowCommands_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowCommands"
  "tst_WindowCommands.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowCommands.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
