file(REMOVE_RECURSE
  "CMakeFiles/TarveskBV_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/TarveskBV_autogen.dir/ParseCache.txt"
  "TarveskBV_autogen"
  "CMakeFiles/TarveskBV.dir/TarveskBV.cpp.o"
  "CMakeFiles/TarveskBV.dir/TarveskBV.cpp.o.d"
  "CMakeFiles/TarveskBV.dir/TarveskBV_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/TarveskBV.dir/TarveskBV_autogen/mocs_compilation.cpp.o.d"
  "TarveskBV"
  "TarveskBV.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/TarveskBV.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
