file(REMOVE_RECURSE
  "CMakeFiles/tst_LockedFile_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_LockedFile_autogen.dir/ParseCache.txt"
  "tst_LockedFile_autogen"
  "CMakeFiles/tst_LockedFile.dir/tst_LockedFile.cpp.o"
  "CMakeFiles/tst_LockedFile.dir/tst_LockedFile.cpp.o.d"
  "CMakeFiles/tst_LockedFile.dir/tst_LockedFile_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_LockedFile.dir/tst_LockedFile_autogen/mocs_compilation.cpp.o.d"
  "tst_LockedFile"
  "tst_LockedFile.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_LockedFile.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
