file(REMOVE_RECURSE
  "CMakeFiles/tst_CommandLine_autogen"
  "tst_CommandLine_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tst_CommandLine_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
