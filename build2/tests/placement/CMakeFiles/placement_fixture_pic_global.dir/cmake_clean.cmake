file(REMOVE_RECURSE
  "CMakeFiles/placement_fixture_pic_global.dir/ReadsGlobal.cpp.o"
  "CMakeFiles/placement_fixture_pic_global.dir/ReadsGlobal.cpp.o.d"
  "libplacement_fixture_pic_global.pdb"
  "libplacement_fixture_pic_global.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/placement_fixture_pic_global.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
