/* What every hand-written candidate repeats: Intel syntax, one routine per
   file in a section of its own named after it (the build extracts that
   section as the routine's code block), and the symbol's type and size. */
#pragma once

.intel_syntax noprefix

#define TARVESK_ROUTINE(Name)                   \
    .section .text.Name, "ax", @progbits;       \
    .globl Name;                                \
    .type Name, @function;                      \
Name:

#define TARVESK_END(Name)                       \
    .size Name, . - Name;                       \
    .section .note.GNU-stack, "", @progbits
