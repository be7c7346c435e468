file(REMOVE_RECURSE
  "CMakeFiles/tst_DeepCase_autogen"
  "tst_DeepCase_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tst_DeepCase_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
