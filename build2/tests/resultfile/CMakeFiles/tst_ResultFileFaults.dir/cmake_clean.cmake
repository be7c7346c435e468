file(REMOVE_RECURSE
  "CMakeFiles/tst_ResultFileFaults_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tst_ResultFileFaults_autogen.dir/ParseCache.txt"
  "tst_ResultFileFaults_autogen"
  "CMakeFiles/tst_ResultFileFaults.dir/tst_ResultFileFaults.cpp.o"
  "CMakeFiles/tst_ResultFileFaults.dir/tst_ResultFileFaults.cpp.o.d"
  "CMakeFiles/tst_ResultFileFaults.dir/tst_ResultFileFaults_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tst_ResultFileFaults.dir/tst_ResultFileFaults_autogen/mocs_compilation.cpp.o.d"
  "tst_ResultFileFaults"
  "tst_ResultFileFaults.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tst_ResultFileFaults.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
