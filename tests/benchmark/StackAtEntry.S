/* A candidate that answers with ESP modulo 16 at its entry, to show where
   the tool's calls leave the stack: compiled code expects 12 (a 16-byte
   boundary before the return address was pushed). */
    .intel_syntax noprefix
    .text
    .globl StackAtEntry
    .type StackAtEntry, @function
StackAtEntry:
    mov     eax, esp
    and     eax, 15
    ret     4
    .size StackAtEntry, . - StackAtEntry
    .section .note.GNU-stack, "", @progbits
