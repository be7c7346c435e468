file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowWhileWorking_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_WindowWhileWorking_autogen.dir/ParseCache.txt"
  "tst_WindowWhileWorking_autogen"
  "CMakeFiles/tst_WindowWhileWorking.dir/tst_WindowWhileWorking.cpp.o"
  "CMakeFiles/tst_WindowWhileWorking.dir/tst_WindowWhileWorking.cpp.o.d"
  "CMakeFiles/tst_WindowWhileWorking.dir/tst_WindowWhileWorking_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_WindowWhileWorking.dir/tst_WindowWhileWorking_autogen/mocs_compilation.cpp.o.d"
  "tst_WindowWhileWorking"
  "tst_WindowWhileWorking.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_WindowWhileWorking.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
