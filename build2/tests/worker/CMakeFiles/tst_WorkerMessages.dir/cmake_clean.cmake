file(REMOVE_RECURSE
  "CMakeFiles/tst_WorkerMessages_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WorkerMessages_autogen.dir/ParseCache.txt"
  "tst_WorkerMessages_autogen"
  "CMakeFiles/tst_WorkerMessages.dir/tst_WorkerMessages.cpp.o"
  "CMakeFiles/tst_WorkerMessages.dir/tst_WorkerMessages.cpp.o.d"
  "CMakeFiles/tst_WorkerMessages.dir/tst_WorkerMessages_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WorkerMessages.dir/tst_WorkerMessages_autogen/mocs_compilation.cpp.o.d"
  "tst_WorkerMessages"
  "tst_WorkerMessages.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WorkerMessages.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
