file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowProtectedCalls_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowProtectedCalls_autogen.dir/ParseCache.txt"
  "tst_WindowProtectedCalls_autogen"
  "CMakeFiles/tst_WindowProtectedCalls.dir/tst_WindowProtectedCalls.cpp.o"
  "CMakeFiles/tst_WindowProtectedCalls.dir/tst_WindowProtectedCalls.cpp.o.d"
  "CMakeFiles/tst_WindowProtectedCalls.dir/tst_WindowProtectedCalls_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowProtectedCalls.dir/tst_WindowProtectedCalls_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowProtectedCalls"
  "tst_WindowProtectedCalls.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowProtectedCalls.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
