file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_record_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_record_autogen.dir/ParseCache.txt"
  "tarvesk_record_autogen"
  "CMakeFiles/tarvesk_record.dir/RunContext.cpp.o"
  "CMakeFiles/tarvesk_record.dir/RunContext.cpp.o.d"
  "CMakeFiles/tarvesk_record.dir/tarvesk_record_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_record.dir/tarvesk_record_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_record.a"
  "libtarvesk_record.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_record.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
