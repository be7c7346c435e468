file(REMOVE_RECURSE
  "CMakeFiles/tst_Unattended_autogen"
  "tst_Unattended_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tst_Unattended_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
