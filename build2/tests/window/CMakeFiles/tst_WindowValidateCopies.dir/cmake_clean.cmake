file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowValidateCopies_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowValidateCopies_autogen.dir/ParseCache.txt"
  "tst_WindowValidateCopies_autogen"
  "CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies.cpp.o"
  "CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies.cpp.o.d"
  "CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowValidateCopies.dir/tst_WindowValidateCopies_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowValidateCopies"
  "tst_WindowValidateCopies.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowValidateCopies.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
