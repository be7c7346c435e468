file(REMOVE_RECURSE
  "CMakeFiles/tst_ProcessorClock_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ProcessorClock_autogen.dir/ParseCache.txt"
  "tst_ProcessorClock_autogen"
  "CMakeFiles/tst_ProcessorClock.dir/tst_ProcessorClock.cpp.o"
  "CMakeFiles/tst_ProcessorClock.dir/tst_ProcessorClock.cpp.o.d"
  "CMakeFiles/tst_ProcessorClock.dir/tst_ProcessorClock_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ProcessorClock.dir/tst_ProcessorClock_autogen/mocs_compilation.cpp.o.d"
  "tst_ProcessorClock"
  "tst_ProcessorClock.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ProcessorClock.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
