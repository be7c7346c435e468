file(REMOVE_RECURSE
  "CMakeFiles/chosen_candidate.dir/ChosenCandidate.cpp.o"
  "CMakeFiles/chosen_candidate.dir/ChosenCandidate.cpp.o.d"
  "libchosen_candidate.a"
  "libchosen_candidate.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/chosen_candidate.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
