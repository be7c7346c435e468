file(REMOVE_RECURSE
  "CMakeFiles/placement_bench_portable.dir/__/__/candidates/portable/Tarvesk_QRN_Pas_6.cpp.o"
  "CMakeFiles/placement_bench_portable.dir/__/__/candidates/portable/Tarvesk_QRN_Pas_6.cpp.o.d"
  "libplacement_bench_portable.pdb"
  "libplacement_bench_portable.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/placement_bench_portable.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
