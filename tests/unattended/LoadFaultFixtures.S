/* The --load faults object's machine-level candidates: one changes EBX
   (check 15), two misbehave when asked for the 9th occurrence, which check
   8 asks for and so does the benchmark's first call with count 9: one
   reads address 0, one never returns.  Otherwise the reference answers. */
    .intel_syntax noprefix
    .text

#define FIXTURE(Name) .globl Name; .type Name, @function; Name:

FIXTURE(Tarvesk_Fault_ChangesEbx)
    not     ebx
    jmp     FixtureReference

FIXTURE(Tarvesk_Fault_ReadsNullOnCountNine)
    cmp     ecx, 9
    jne     FixtureReference
    mov     al, byte ptr ds:[0]
    ret     4

FIXTURE(Tarvesk_Fault_LoopsOnCountNine)
    cmp     ecx, 9
    jne     FixtureReference
.Lforever:
    jmp     .Lforever

    .section .note.GNU-stack, "", @progbits
