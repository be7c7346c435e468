file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_comparison_routines.dir/ComparisonRoutines.S.o"
  "libtarvesk_comparison_routines.pdb"
  "libtarvesk_comparison_routines.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM)
  include(CMakeFiles/tarvesk_comparison_routines.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
