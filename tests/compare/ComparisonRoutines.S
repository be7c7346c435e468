/* Routines to compare whose relation is known: two byte-identical ones at
   one placement (Tarvesk_Same_A, Tarvesk_Same_B, each at the start of a
   64-byte line), and one that does the same and a fixed amount more
   (Tarvesk_Same_Slower: a chain of twelve dependent multiplications that
   the result waits for, 36 core clocks more per call).

   All three: AL = character, EDX = text (0 for the empty text), ECX =
   count, [esp+4] = start index (removed on return); EAX = the 1-based
   position of the count-th occurrence at or after the start index, or 0.
   They save EBX and ESI, read only bytes start index .. length and use no
   address outside their own bytes, so that they can be copied. */
    .intel_syntax noprefix
    .text

/* The scan; ESI = start index on entry. */
.macro SCAN_BODY
    test    edx, edx
    jz      9f
    test    ecx, ecx
    jle     9f
    test    esi, esi
    jle     9f
    mov     ebx, [edx-4]            // length
    cmp     esi, ebx
    jg      9f
1:  /* ESI = position to look at, ECX = occurrences still to find */
    cmp     al, [edx+esi-1]
    jne     2f
    dec     ecx
    jz      8f
2:  inc     esi
    cmp     esi, ebx
    jle     1b
9:  xor     esi, esi
8:  mov     eax, esi
    pop     esi
    pop     ebx
    ret     4
.endm

.macro ROUTINE name
    .p2align 6
    .globl \name
    .type \name, @function
\name:
    push    ebx
    push    esi
    mov     esi, [esp+12]           // start index
    SCAN_BODY
    .size \name, . - \name
.endm

    ROUTINE Tarvesk_Same_A
    ROUTINE Tarvesk_Same_B

    .p2align 6
    .globl Tarvesk_Same_Slower
    .type Tarvesk_Same_Slower, @function
Tarvesk_Same_Slower:
    push    ebx
    push    esi
    mov     ebx, 1
    .rept 12
    imul    ebx, ebx                // 1 all along, but the scan waits for it
    .endr
    mov     esi, [esp+12]
    lea     esi, [esi+ebx-1]        // the start index again
    SCAN_BODY
    .size Tarvesk_Same_Slower, . - Tarvesk_Same_Slower

    .section .note.GNU-stack, "", @progbits
