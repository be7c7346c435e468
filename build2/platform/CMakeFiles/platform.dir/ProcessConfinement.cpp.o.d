platform/CMakeFiles/platform.dir/ProcessConfinement.cpp.o: \
 /work/wt/i33/platform/ProcessConfinement.cpp /usr/include/stdc-predef.h \
 /work/wt/i33/platform/ProcessConfinement.h /usr/include/linux/audit.h \
 /usr/include/linux/types.h /usr/include/i386-linux-gnu/asm/types.h \
 /usr/include/asm-generic/types.h /usr/include/asm-generic/int-ll64.h \
 /usr/include/i386-linux-gnu/asm/bitsperlong.h \
 /usr/include/asm-generic/bitsperlong.h /usr/include/linux/posix_types.h \
 /usr/include/linux/stddef.h \
 /usr/include/i386-linux-gnu/asm/posix_types.h \
 /usr/include/i386-linux-gnu/asm/posix_types_32.h \
 /usr/include/asm-generic/posix_types.h /usr/include/linux/elf-em.h \
 /usr/include/linux/filter.h /usr/include/linux/bpf_common.h \
 /usr/include/linux/landlock.h /usr/include/linux/sched.h \
 /usr/include/linux/seccomp.h /usr/include/i386-linux-gnu/sys/prctl.h \
 /usr/include/features.h /usr/include/features-time64.h \
 /usr/include/i386-linux-gnu/bits/wordsize.h \
 /usr/include/i386-linux-gnu/bits/timesize.h \
 /usr/include/i386-linux-gnu/sys/cdefs.h \
 /usr/include/i386-linux-gnu/bits/long-double.h \
 /usr/include/i386-linux-gnu/gnu/stubs.h \
 /usr/include/i386-linux-gnu/gnu/stubs-32.h /usr/include/linux/prctl.h \
 /usr/include/i386-linux-gnu/sys/syscall.h \
 /usr/include/i386-linux-gnu/asm/unistd.h \
 /usr/include/i386-linux-gnu/asm/unistd_32.h \
 /usr/include/i386-linux-gnu/bits/syscall.h /usr/include/unistd.h \
 /usr/include/i386-linux-gnu/bits/posix_opt.h \
 /usr/include/i386-linux-gnu/bits/environments.h \
 /usr/include/i386-linux-gnu/bits/types.h \
 /usr/include/i386-linux-gnu/bits/typesizes.h \
 /usr/include/i386-linux-gnu/bits/time64.h \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stddef.h \
 /usr/include/i386-linux-gnu/bits/confname.h \
 /usr/include/i386-linux-gnu/bits/getopt_posix.h \
 /usr/include/i386-linux-gnu/bits/getopt_core.h \
 /usr/include/i386-linux-gnu/bits/unistd_ext.h \
 /usr/include/linux/close_range.h /usr/include/c++/12/cerrno \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/c++config.h \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/os_defines.h \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/cpu_defines.h \
 /usr/include/c++/12/pstl/pstl_config.h /usr/include/errno.h \
 /usr/include/i386-linux-gnu/bits/errno.h /usr/include/linux/errno.h \
 /usr/include/i386-linux-gnu/asm/errno.h /usr/include/asm-generic/errno.h \
 /usr/include/asm-generic/errno-base.h \
 /usr/include/i386-linux-gnu/bits/types/error_t.h \
 /usr/include/c++/12/csignal /usr/include/signal.h \
 /usr/include/i386-linux-gnu/bits/signum-generic.h \
 /usr/include/i386-linux-gnu/bits/signum-arch.h \
 /usr/include/i386-linux-gnu/bits/types/sig_atomic_t.h \
 /usr/include/i386-linux-gnu/bits/types/sigset_t.h \
 /usr/include/i386-linux-gnu/bits/types/__sigset_t.h \
 /usr/include/i386-linux-gnu/bits/types/struct_timespec.h \
 /usr/include/i386-linux-gnu/bits/endian.h \
 /usr/include/i386-linux-gnu/bits/endianness.h \
 /usr/include/i386-linux-gnu/bits/types/time_t.h \
 /usr/include/i386-linux-gnu/bits/types/siginfo_t.h \
 /usr/include/i386-linux-gnu/bits/types/__sigval_t.h \
 /usr/include/i386-linux-gnu/bits/siginfo-arch.h \
 /usr/include/i386-linux-gnu/bits/siginfo-consts.h \
 /usr/include/i386-linux-gnu/bits/siginfo-consts-arch.h \
 /usr/include/i386-linux-gnu/bits/types/sigval_t.h \
 /usr/include/i386-linux-gnu/bits/types/sigevent_t.h \
 /usr/include/i386-linux-gnu/bits/sigevent-consts.h \
 /usr/include/i386-linux-gnu/bits/sigaction.h \
 /usr/include/i386-linux-gnu/bits/sigcontext.h \
 /usr/include/i386-linux-gnu/bits/types/stack_t.h \
 /usr/include/i386-linux-gnu/sys/ucontext.h \
 /usr/include/i386-linux-gnu/bits/sigstack.h \
 /usr/include/i386-linux-gnu/bits/sigstksz.h \
 /usr/include/i386-linux-gnu/bits/ss_flags.h \
 /usr/include/i386-linux-gnu/bits/types/struct_sigstack.h \
 /usr/include/i386-linux-gnu/bits/pthreadtypes.h \
 /usr/include/i386-linux-gnu/bits/thread-shared-types.h \
 /usr/include/i386-linux-gnu/bits/pthreadtypes-arch.h \
 /usr/include/i386-linux-gnu/bits/atomic_wide_counter.h \
 /usr/include/i386-linux-gnu/bits/struct_mutex.h \
 /usr/include/i386-linux-gnu/bits/struct_rwlock.h \
 /usr/include/i386-linux-gnu/bits/sigthread.h \
 /usr/include/i386-linux-gnu/bits/signal_ext.h \
 /usr/include/c++/12/cstddef /usr/include/c++/12/cstdint \
 /usr/lib/gcc/x86_64-linux-gnu/12/include/stdint.h /usr/include/stdint.h \
 /usr/include/i386-linux-gnu/bits/libc-header-start.h \
 /usr/include/i386-linux-gnu/bits/wchar.h \
 /usr/include/i386-linux-gnu/bits/stdint-intn.h \
 /usr/include/i386-linux-gnu/bits/stdint-uintn.h \
 /usr/include/c++/12/vector /usr/include/c++/12/bits/stl_algobase.h \
 /usr/include/c++/12/bits/functexcept.h \
 /usr/include/c++/12/bits/exception_defines.h \
 /usr/include/c++/12/bits/cpp_type_traits.h \
 /usr/include/c++/12/ext/type_traits.h \
 /usr/include/c++/12/ext/numeric_traits.h \
 /usr/include/c++/12/bits/stl_pair.h /usr/include/c++/12/type_traits \
 /usr/include/c++/12/bits/move.h /usr/include/c++/12/bits/utility.h \
 /usr/include/c++/12/compare /usr/include/c++/12/concepts \
 /usr/include/c++/12/bits/stl_iterator_base_types.h \
 /usr/include/c++/12/bits/iterator_concepts.h \
 /usr/include/c++/12/bits/ptr_traits.h \
 /usr/include/c++/12/bits/ranges_cmp.h \
 /usr/include/c++/12/bits/stl_iterator_base_funcs.h \
 /usr/include/c++/12/bits/concept_check.h \
 /usr/include/c++/12/debug/assertions.h \
 /usr/include/c++/12/bits/stl_iterator.h /usr/include/c++/12/new \
 /usr/include/c++/12/bits/exception.h \
 /usr/include/c++/12/bits/stl_construct.h \
 /usr/include/c++/12/debug/debug.h \
 /usr/include/c++/12/bits/predefined_ops.h \
 /usr/include/c++/12/bits/allocator.h \
 /usr/include/x86_64-linux-gnu/c++/12/32/bits/c++allocator.h \
 /usr/include/c++/12/bits/new_allocator.h \
 /usr/include/c++/12/bits/memoryfwd.h \
 /usr/include/c++/12/bits/stl_uninitialized.h \
 /usr/include/c++/12/ext/alloc_traits.h \
 /usr/include/c++/12/bits/alloc_traits.h \
 /usr/include/c++/12/bits/stl_vector.h \
 /usr/include/c++/12/initializer_list \
 /usr/include/c++/12/bits/stl_bvector.h \
 /usr/include/c++/12/bits/functional_hash.h \
 /usr/include/c++/12/bits/hash_bytes.h /usr/include/c++/12/bits/refwrap.h \
 /usr/include/c++/12/bits/invoke.h \
 /usr/include/c++/12/bits/stl_function.h \
 /usr/include/c++/12/backward/binders.h \
 /usr/include/c++/12/bits/range_access.h \
 /usr/include/c++/12/bits/vector.tcc
