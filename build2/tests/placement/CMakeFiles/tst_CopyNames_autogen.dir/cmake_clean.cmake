file(REMOVE_RECURSE
  "CMakeFiles/tst_CopyNames_autogen"
  "tst_CopyNames_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tst_CopyNames_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
