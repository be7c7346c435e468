/* Tarvesk_QRN_IA32_16: position of the Count-th occurrence of a byte at or
   after StartIndex, one byte a step on a 0-based index, each byte loaded
   into EBX.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, ESI, EDI, EBP.

   Walk:   EDI = text, EDX = L, CL = character, ESI = occurrences still
           wanted (>= 1).  At the loop head EAX is the 0-based index of the
           next byte, start - 1 <= EAX < L; after the load it is advanced
           to that byte's 1-based position, which is the result on a hit.

   Reads:  never past byte L: the index is tested against L after every
           byte.  1 <= start <= L is established with signed compares, so
           the index arithmetic cannot wrap. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_QRN_IA32_16)
    push    ebp
    mov     ebp, esp
    push    ebx
    push    esi
    push    edi
    test    edx, edx
    jz      .Lnot_found
    mov     edi, edx                // text
    mov     edx, [edi-4]            // L
    test    edx, edx
    jle     .Lnot_found
    test    ecx, ecx
    jle     .Lnot_found
    mov     esi, ecx                // the countdown
    mov     cl, al
    mov     eax, [ebp+8]            // start index
    test    eax, eax
    jle     .Lnot_found
    cmp     edx, eax
    jl      .Lnot_found             // start beyond the text
    sub     eax, 1                  // 0-based index of the first byte

.Lbyte_loop:
    movzx   ebx, byte ptr [edi+eax]
    add     eax, 1                  // now the position of that byte
    cmp     bl, cl
    je      .Lmatch
.Lnext:
    cmp     edx, eax
    jg      .Lbyte_loop

.Lnot_found:
    xor     eax, eax
    jmp     .Lreturn

.Lmatch:
    sub     esi, 1
    jnz     .Lnext
.Lreturn:
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_QRN_IA32_16)
