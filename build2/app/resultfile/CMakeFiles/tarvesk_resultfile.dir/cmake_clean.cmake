file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_resultfile_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_resultfile_autogen.dir/ParseCache.txt"
  "tarvesk_resultfile_autogen"
  "CMakeFiles/tarvesk_resultfile.dir/LayoutRecord.cpp.o"
  "CMakeFiles/tarvesk_resultfile.dir/LayoutRecord.cpp.o.d"
  "CMakeFiles/tarvesk_resultfile.dir/ResultFile.cpp.o"
  "CMakeFiles/tarvesk_resultfile.dir/ResultFile.cpp.o.d"
  "CMakeFiles/tarvesk_resultfile.dir/ResultFormat.cpp.o"
  "CMakeFiles/tarvesk_resultfile.dir/ResultFormat.cpp.o.d"
  "CMakeFiles/tarvesk_resultfile.dir/tarvesk_resultfile_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_resultfile.dir/tarvesk_resultfile_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_resultfile.a"
  "libtarvesk_resultfile.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_resultfile.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
