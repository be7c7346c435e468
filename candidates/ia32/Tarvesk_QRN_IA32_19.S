/* Tarvesk_QRN_IA32_19: position of the Count-th occurrence of a byte at or
   after StartIndex, two bytes a step from one 16-bit load into BX.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, ESI, EDI, EBP.

   Walk:   EDI = text, EDX = L, ECX = the character (zero-extended),
           ESI = occurrences still wanted (>= 1), EBX cleared once so that
           only BX changes.  At the loop head EAX is the 0-based index of
           BL, start - 1 <= EAX < L; BH is the byte after it.  A hit
           returns EAX + 1.

   Reads:  up to the terminator: when EAX = L - 1 the load brings the
           terminator into BH.  The index is tested against L before BH is
           examined, so the terminator is never counted.  1 <= start <= L
           is established with signed compares, so the index arithmetic
           cannot wrap. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_QRN_IA32_19)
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
    xor     ecx, ecx
    mov     cl, al
    mov     eax, [ebp+8]            // start index
    test    eax, eax
    jle     .Lnot_found
    cmp     edx, eax
    jl      .Lnot_found             // start beyond the text
    sub     eax, 1                  // 0-based index of the first byte
    xor     ebx, ebx

.Lpair_loop:
    mov     bx, word ptr [edi+eax]
    cmp     cl, bl
    je      .Lmatch_low
.Lstep_low:
    add     eax, 1
    cmp     eax, edx
    jae     .Lnot_found             // BH would be the terminator
    cmp     cl, bh
    je      .Lmatch_high
.Lstep_high:
    add     eax, 1
    cmp     edx, eax
    jg      .Lpair_loop

.Lnot_found:
    xor     eax, eax
    jmp     .Lreturn

.Lmatch_low:
    sub     esi, 1
    jnz     .Lstep_low
    jmp     .Lfound
.Lmatch_high:
    sub     esi, 1
    jnz     .Lstep_high
.Lfound:
    add     eax, 1                  // index to position
.Lreturn:
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_QRN_IA32_19)
