/* The --load --deep fixture's routine that keeps its count below ESP. */
    .intel_syntax noprefix
    .text
#include "KeepsCountBelowStack.inc"
    KEEPS_COUNT_BELOW_STACK Tarvesk_Deep_KeepsCountBelowStack

    .section .note.GNU-stack, "", @progbits
