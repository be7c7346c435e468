file(REMOVE_RECURSE
  "CMakeFiles/tarvesk_window_autogen.dir/AutogenUsed.txt"
  "CMakeFiles/tarvesk_window_autogen.dir/ParseCache.txt"
  "tarvesk_window_autogen"
  "CMakeFiles/tarvesk_window.dir/ChartForm.cpp.o"
  "CMakeFiles/tarvesk_window.dir/ChartForm.cpp.o.d"
  "CMakeFiles/tarvesk_window.dir/MainUnit.cpp.o"
  "CMakeFiles/tarvesk_window.dir/MainUnit.cpp.o.d"
  "CMakeFiles/tarvesk_window.dir/SpeedButtonImages.cpp.o"
  "CMakeFiles/tarvesk_window.dir/SpeedButtonImages.cpp.o.d"
  "CMakeFiles/tarvesk_window.dir/WindowTitle.cpp.o"
  "CMakeFiles/tarvesk_window.dir/WindowTitle.cpp.o.d"
  "CMakeFiles/tarvesk_window.dir/XInput.cpp.o"
  "CMakeFiles/tarvesk_window.dir/XInput.cpp.o.d"
  "CMakeFiles/tarvesk_window.dir/tarvesk_window_autogen/mocs_compilation.cpp.o"
  "CMakeFiles/tarvesk_window.dir/tarvesk_window_autogen/mocs_compilation.cpp.o.d"
  "libtarvesk_window.a"
  "libtarvesk_window.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/tarvesk_window.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
