file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_example_asm.dir/Tarvesk_Example_Asm.S.o"
  "libtarvesk_example_asm.pdb"
  "libtarvesk_example_asm.so"
)

# Per-language clean rules from dependency scanning.
foreach(lang ASM)
  include(CMakeFiles/tarvesk_example_asm.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
