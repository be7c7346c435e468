bench/kernel/CMakeFiles/literal_loop_nest.dir/LiteralLoopNest.cpp.o: \
 /work/wt/i33/bench/kernel/LiteralLoopNest.cpp /usr/include/stdc-predef.h \
 /work/wt/i33/bench/kernel/LiteralLoopNest.h \
 /work/wt/i33/candidates/Catalogue.h /usr/include/c++/12/cstdint \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/c++config.h \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/os_defines.h \
 /usr/include/features.h /usr/include/features-time64.h \
 /usr/include/i386-linux-gnu/bits/wordsize.h \
 /usr/include/i386-linux-gnu/bits/timesize.h \
 /usr/include/i386-linux-gnu/sys/cdefs.h \
 /usr/include/i386-linux-gnu/bits/long-double.h \
 /usr/include/i386-linux-gnu/gnu/stubs.h \
 /usr/include/i386-linux-gnu/gnu/stubs-32.h \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/cpu_defines.h \
 /usr/include/c++/12/pstl/pstl_config.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h /usr/include/stdint.h \
 /usr/include/i386-linux-gnu/bits/libc-header-start.h \
 /usr/include/i386-linux-gnu/bits/types.h \
 /usr/include/i386-linux-gnu/bits/typesizes.h \
 /usr/include/i386-linux-gnu/bits/time64.h \
 /usr/include/i386-linux-gnu/bits/wchar.h \
 /usr/include/i386-linux-gnu/bits/stdint-intn.h \
 /usr/include/i386-linux-gnu/bits/stdint-uintn.h
