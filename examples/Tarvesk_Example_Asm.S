/* A candidate written in IA-32 assembly.

   Tarvesk_Example_Asm: AL = character, EDX = text (0 for the empty text),
   ECX = count, [esp+4] = start index (removed on return); EAX = the
   1-based position of the count-th occurrence at or after the start
   index, or 0.  Saves and restores EBX and ESI, the two it uses besides
   the free EAX, ECX and EDX.  Reads only bytes start index .. length.
   The code uses no absolute address, so it needs no relocation. */
    .intel_syntax noprefix
    .text

    .globl Tarvesk_Example_Asm
    .type Tarvesk_Example_Asm, @function
Tarvesk_Example_Asm:
    push    ebx
    push    esi
    mov     esi, [esp+12]           // start index
    test    edx, edx
    jz      .Lnot_found
    test    ecx, ecx
    jle     .Lnot_found
    test    esi, esi
    jle     .Lnot_found
    mov     ebx, [edx-4]            // length
    cmp     esi, ebx
    jg      .Lnot_found
.Lscan:
    /* ESI = position to look at, ECX = occurrences still to find */
    cmp     al, [edx+esi-1]
    jne     .Lnext
    dec     ecx
    jz      .Lfound
.Lnext:
    inc     esi
    cmp     esi, ebx
    jle     .Lscan
.Lnot_found:
    xor     esi, esi
.Lfound:
    mov     eax, esi
    pop     esi
    pop     ebx
    ret     4
    .size Tarvesk_Example_Asm, . - Tarvesk_Example_Asm

    .section .note.GNU-stack, "", @progbits
