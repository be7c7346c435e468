file(REMOVE_RECURSE
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_QRN_Pas_6.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_QRN_Pas_6.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_1.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_1.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_2.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_2.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_3.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_Tib_Pas_3.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_2.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_2.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_3.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_3.cpp.o.d"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_4.cpp.o"
  "CMakeFiles/portable_candidates.dir/portable/Tarvesk_WEV_PAS_4.cpp.o.d"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/portable_candidates.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
