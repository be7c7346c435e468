file(REMOVE_RECURSE
  "CMakeFiles/fake_validation_worker.dir/FakeValidationWorker.cpp.o"
  "CMakeFiles/fake_validation_worker.dir/FakeValidationWorker.cpp.o.d"
  "fake_validation_worker"
  "fake_validation_worker.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/fake_validation_worker.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
