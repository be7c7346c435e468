/* One pass of the benchmark kernel's workload, timed pass by pass for the
   floor (BenchmarkKernel.cpp).

   BenchmarkPass (cdecl):
       void BenchmarkPass(void);
   22 x 22 x 9 protected calls of CurrentCandidate, the loop nest and the
   protection of BenchmarkWorkload.inc. */
    .intel_syntax noprefix
#include "BenchmarkWorkload.inc"

    .text
    .globl BenchmarkPass
    .type BenchmarkPass, @function
BenchmarkPass:
    WORKLOAD_ENTRY
    WORKLOAD_PASS
    WORKLOAD_EXIT
    .size BenchmarkPass, . - BenchmarkPass

    .section .note.GNU-stack, "", @progbits
