/* Tarvesk_QRN_IA32_18: position of the Count-th occurrence of a byte at or
   after StartIndex, two bytes a step on a 0-based index, comparing CL
   directly with memory.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, ESI, EDI, EBP (EBX only to keep the frame of the QRN family;
           it is not used).

   Walk:   EDI = text, EDX = L, CL = character, ESI = occurrences still
           wanted (>= 1).  EAX is the 0-based index of the byte being
           compared, start - 1 <= EAX < L; a hit returns EAX + 1.

   Reads:  never past byte L: the index is tested against L after each of
           the two bytes of a step, before the second one is read.
           1 <= start <= L is established with signed compares, so the
           index arithmetic cannot wrap. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_QRN_IA32_18)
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

.Lpair_loop:
    cmp     cl, [edi+eax]
    je      .Lmatch_first
.Lstep_first:
    add     eax, 1
    cmp     eax, edx
    jae     .Lnot_found
    cmp     cl, [edi+eax]
    je      .Lmatch_second
.Lstep_second:
    add     eax, 1
    cmp     edx, eax
    jg      .Lpair_loop

.Lnot_found:
    xor     eax, eax
    jmp     .Lreturn

.Lmatch_first:
    sub     esi, 1
    jnz     .Lstep_first
    jmp     .Lfound
.Lmatch_second:
    sub     esi, 1
    jnz     .Lstep_second
.Lfound:
    add     eax, 1                  // index to position
.Lreturn:
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_QRN_IA32_18)
