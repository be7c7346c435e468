file(REMOVE_RECURSE
  "CMakeFiles/tst_WindowOnX_autogen"
  "tst_WindowOnX_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tst_WindowOnX_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
