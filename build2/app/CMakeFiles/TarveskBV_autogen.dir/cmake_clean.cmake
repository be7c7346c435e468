file(REMOVE_RECURSE
  "CMakeFiles/TarveskBV_autogen"
  "TarveskBV_autogen/mocs_compilation.cpp"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/TarveskBV_autogen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
