file(REMOVE_RECURSE
  "CMakeFiles/tst_Session_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_Session_autogen.dir/ParseCache.txt"
  "tst_Session_autogen"
  "CMakeFiles/tst_Session.dir/tst_Session.cpp.o"
  "CMakeFiles/tst_Session.dir/tst_Session.cpp.o.d"
  "CMakeFiles/tst_Session.dir/tst_Session_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_Session.dir/tst_Session_autogen/mocs_compilation.cpp.o.d"
  "tst_Session"
  "tst_Session.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_Session.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
