/* One repetition of the benchmark kernel's workload as the runtime figure
   times it: the four loops and nothing else (BenchmarkKernel.cpp reads the
   counter before and after).

   BenchmarkLoopNest (cdecl):
       void BenchmarkLoopNest(void);
   BenchmarkPasses (4000) passes of 22 x 22 x 9 protected calls of
   CurrentCandidate, the loop nest and the protection of
   BenchmarkWorkload.inc; the pass counter lives in the frame, since no
   register survives a call for free. */
    .intel_syntax noprefix
#include "BenchmarkWorkload.inc"

    .set BENCHMARK_PASSES, 4000

    .text
    .globl BenchmarkLoopNest
    .type BenchmarkLoopNest, @function
BenchmarkLoopNest:
    WORKLOAD_ENTRY
    mov     dword ptr [esp+PASSES_LEFT], BENCHMARK_PASSES
.Lpass_loop:
    WORKLOAD_PASS
    dec     dword ptr [esp+PASSES_LEFT]
    jnz     .Lpass_loop
    WORKLOAD_EXIT
    .size BenchmarkLoopNest, . - BenchmarkLoopNest

    .section .note.GNU-stack, "", @progbits
