file(REMOVE_RECURSE
  "CMakeFiles/resultfile_appender.dir/ResultFileAppender.cpp.o"
  "CMakeFiles/resultfile_appender.dir/ResultFileAppender.cpp.o.d"
  "resultfile_appender"
  "resultfile_appender.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/resultfile_appender.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
