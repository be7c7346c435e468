file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_record_autogen"
  "tarvesk_record_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/tarvesk_record_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
