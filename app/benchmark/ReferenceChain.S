/* The reference chain: a fixed number of dependent multiplications, whose
   length in core clocks is the same whatever the clock runs at, and the
   cycle counter it is timed with.

   ReadCycleCounter (cdecl):
       int64_t ReadCycleCounter(void);
   The time-stamp counter, read once every instruction before it has
   completed (LFENCE), so that a reading taken after a pass belongs to it.

   TimeReferenceChain (cdecl):
       int64_t TimeReferenceChain(void);
   Time-stamp counts of 2048 multiplications, each waiting for the one
   before: IMUL r32 takes the same number of clocks whatever its operands,
   3 on the Intel and AMD cores of the last fifteen years, so the chain is
   6144 core clocks (ReferenceChainCycles) however fast the clock runs.
   The product is thrown away.  Saves EBX, ESI and EDI. */
    .intel_syntax noprefix

    .set CHAIN_BLOCK, 64                    // multiplications per round
    .set CHAIN_ROUNDS, 32                   // 2048 multiplications, 6144 clocks

    .text
    .globl ReadCycleCounter
    .type ReadCycleCounter, @function
ReadCycleCounter:
    lfence
    rdtsc
    ret
    .size ReadCycleCounter, . - ReadCycleCounter

    .globl TimeReferenceChain
    .type TimeReferenceChain, @function
TimeReferenceChain:
    push    ebx
    push    esi
    push    edi
    lfence
    rdtsc
    mov     esi, eax
    mov     edi, edx
    mov     ebx, eax
    mov     ecx, CHAIN_ROUNDS
    .p2align 4
.Lround:
    /* ECX = rounds still to go; the count runs beside the chain */
    .rept CHAIN_BLOCK
    imul    ebx, ebx
    .endr
    dec     ecx
    jnz     .Lround
    lfence                                  // the last product is in
    rdtsc
    sub     eax, esi
    sbb     edx, edi
    pop     edi
    pop     esi
    pop     ebx
    ret
    .size TimeReferenceChain, . - TimeReferenceChain

    .section .note.GNU-stack, "", @progbits
