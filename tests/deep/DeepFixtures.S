/* Routines that break the calling convention in one way each (and one
   that reads before the length word), and only where the 25 checks do not
   look (check 15 sees EBX, EDI and ESI of one
   call and the x87 unit's usability; the protected call puts EBP, ESP and
   the direction flag back).  Each does its one wrong thing around
   TarveskReference, which computes the result. */
    .intel_syntax noprefix
    .text

#define FIXTURE(Name) .globl Name; .type Name, @function; Name:

/* A frame pointer set up without saving the caller's. */
FIXTURE(DeepChangesEbp)
    mov     ebp, esp
    jmp     TarveskReference

/* EBX as a scratch register on the path for counts above 64 only. */
FIXTURE(DeepChangesEbxOnLongCounts)
    cmp     ecx, 64
    jle     TarveskReference
    mov     ebx, ecx
    jmp     TarveskReference

/* A backward string scan that does not clear the flag again. */
FIXTURE(DeepLeavesDirectionFlagSet)
    push    dword ptr [esp+4]       // the start index again, for the reference to remove
    call    TarveskReference
    std
    ret     4

/* Returns with RET instead of RET 4: the start index stays on the stack. */
FIXTURE(DeepKeepsStartIndex)
    push    dword ptr [esp+4]
    call    TarveskReference
    ret

/* Removes eight bytes on return: one word of the caller's frame too. */
FIXTURE(DeepPopsTooMuch)
    push    dword ptr [esp+4]
    call    TarveskReference
    ret     8

/* MXCSR left at round towards zero. */
FIXTURE(DeepChangesMxcsr)
    sub     esp, 4
    stmxcsr [esp]
    or      dword ptr [esp], 0x6000
    ldmxcsr [esp]
    add     esp, 4
    jmp     TarveskReference

/* x87 control word left at 24-bit precision: 2 x 3 is still 6, so the
   register check's arithmetic does not notice. */
FIXTURE(DeepChangesX87Precision)
    sub     esp, 4
    fnstcw  [esp]
    and     word ptr [esp], 0xFCFF
    fldcw   [esp]
    add     esp, 4
    jmp     TarveskReference

/* MMX code without EMMS (the register check sees this one; it is here
   for the convention call's own test). */
FIXTURE(DeepLeavesMmxState)
    movd    mm0, eax
    jmp     TarveskReference

/* MXCSR and the x87 control word changed, then a read of address 0: the
   fault guard's jump must not leave the changes to the tool. */
FIXTURE(DeepChangesStateThenFaults)
    sub     esp, 4
    stmxcsr [esp]
    or      dword ptr [esp], 0x6000
    ldmxcsr [esp]
    mov     word ptr [esp], 0x007F
    fldcw   [esp]
    add     esp, 4
    mov     eax, dword ptr ds:0
    ret     4

/* Takes the length word as the upper half of an 8-byte load that starts
   four bytes before it (and lets the reference compute the result). */
FIXTURE(DeepReadsBeforeLengthWord)
    test    edx, edx
    jz      TarveskReference
    movq    xmm0, qword ptr [edx-8]
    jmp     TarveskReference

/* An instruction the processor refuses, for counts above the checks' 5000. */
FIXTURE(DeepIllegalOnHugeCounts)
    cmp     ecx, 5000
    jle     TarveskReference
    ud2

/* Never returns for character 0xFE with a count above 10 (the checks ask
   0xFE only for counts up to 10). */
FIXTURE(DeepHangsOnHighCharacter)
    cmp     al, 0xFE
    jne     TarveskReference
    cmp     ecx, 10
    jle     TarveskReference
.Lspin:
    jmp     .Lspin

#include "KeepsCountBelowStack.inc"
    KEEPS_COUNT_BELOW_STACK DeepKeepsCountBelowStack

    .section .note.GNU-stack, "", @progbits
