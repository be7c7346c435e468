/* Routines that break the candidate convention on purpose, one fault each,
   so that the register test shows its thunk notices every kind of fault it
   is meant to catch.  None of them is a candidate. */
    .intel_syntax noprefix
    .text

    .macro FIXTURE name
    .globl \name
    .type \name, @function
\name:
    .endm

FIXTURE ClobbersEbx
    xor     ebx, ebx
    xor     eax, eax
    ret     4
FIXTURE ClobbersEsi
    mov     esi, 1
    xor     eax, eax
    ret     4
FIXTURE ClobbersEdi
    not     edi
    xor     eax, eax
    ret     4
FIXTURE ClobbersEbp
    mov     ebp, esp                // a frame set up without saving EBP
    xor     eax, eax
    ret     4
FIXTURE KeepsItsArgument
    xor     eax, eax
    ret
FIXTURE PopsTooMuch
    xor     eax, eax
    ret     8
FIXTURE LeavesMmxState
    movd    mm0, eax                // no EMMS: every x87 register tagged valid
    xor     eax, eax
    ret     4
FIXTURE LeavesX87Value
    fld1
    xor     eax, eax
    ret     4
/* Returns EAX as it arrived, upper bits included. */
FIXTURE EchoesEax
    ret     4

    .section .note.GNU-stack, "", @progbits
