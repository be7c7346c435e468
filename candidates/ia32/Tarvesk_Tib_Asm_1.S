/* Tarvesk_Tib_Asm_1: position of the Count-th occurrence of a byte at or
   after StartIndex, walking two bytes a step on a negative offset from the
   terminator.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EDI, EBP.  EBX and ESI are not touched.

   After the frame is built EBP is no longer a frame pointer but the walk
   offset: EDX = text + L (the terminator), EDI = L, and
       P = L + EBP is the current position, byte P at EDX + EBP - 1,
       byte P + 1 at EDX + EBP, ECX = occurrences still wanted (>= 1),
   and the walk goes on while EBP <= 0.  The end test is the sign of the
   offset after adding 2; there is no compare instruction for it.

   Reads: at most the terminator.  When L - P is odd the last pair is
   (L, terminator); a match on the terminator is recognised by EBP turning
   positive and gives 0, so it is never reported.

   The range test start > L is the signed flags of start - L itself, which
   is exact for every 32-bit start and L; it also rejects L <= 0. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_Tib_Asm_1)
    push    ebp
    mov     ebp, esp
    test    edx, edx
    jz      .Lreject
    test    ecx, ecx
    jle     .Lreject
    push    edi
    mov     edi, [edx-4]            // L
    mov     ebp, [ebp+8]            // start index; EBP is a working register from here
    add     edx, edi                // the terminator
    test    ebp, ebp
    jle     .Lnot_found
    sub     ebp, edi                // start - L
    jg      .Lnot_found             // start beyond the text (signed, exact)

.Lpair_loop:
    cmp     al, [edx+ebp-1]         // byte P
    je      .Lmatch_first
.Lcompare_second:
    cmp     al, [edx+ebp]           // byte P + 1
    je      .Lmatch_second
.Ladvance:
    add     ebp, 2
    jle     .Lpair_loop

.Lnot_found:
    xor     eax, eax
    pop     edi
    pop     ebp
    ret     4

.Lreject:                           // nothing pushed yet but EBP
    xor     eax, eax
    pop     ebp
    ret     4

.Lmatch_first:
    sub     ecx, 1
    jle     .Lfound
    cmp     al, [edx+ebp]
    jne     .Ladvance
.Lmatch_second:
    sub     ecx, 1
    jg      .Ladvance
    add     ebp, 1
    jg      .Lnot_found             // the match was the terminator
.Lfound:
    lea     eax, [edi+ebp]          // P = L + offset
    pop     edi
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_Tib_Asm_1)
