file(REMOVE_RECURSE
  "CMakeFiles/tst_Window_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Window_autogen.dir/ParseCache.txt"
  "tst_Window_autogen"
  "CMakeFiles/tst_Window.dir/tst_Window.cpp.o"
  "CMakeFiles/tst_Window.dir/tst_Window.cpp.o.d"
  "CMakeFiles/tst_Window.dir/tst_Window_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Window.dir/tst_Window_autogen/mocs_compilation.cpp.o.d"
  "tst_Window"
  "tst_Window.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Window.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
