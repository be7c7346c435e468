/* Tarvesk_WEV_IA32: position of the Count-th occurrence of a byte at or
   after StartIndex, two bytes a step on a byte pointer, stopping early once
   fewer bytes remain than occurrences are still wanted.  Its bytes are
   also placed as Tarvesk_WEV_IA32_1.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, EDI, EBP; the text address is kept in a stack slot for the
           position computation.  ESI is not touched.

   Walk:   EDX = Cur (address of the next byte), EBX = Last (address of
           byte L), ECX = K (occurrences still to pass over, borrows on the
           wanted one).  The loop runs while Cur + K <= Last, so Cur <= Last
           inside the step.

   Reads:  up to the terminator (EDX + 1 when Cur = Last).  A borrow on
           that byte is not admitted: ECX is then all ones, so Cur + 2 + K
           is Last + 1 and the loop ends with 0.

   Exactness: before the walk, start > L (signed) gives 0; that also covers
   L <= 0 and keeps Cur and Last inside the text.  The first Cur + K is
   formed with ADD, and a carry (count too large for the address space)
   gives 0.  Later sums only shrink K and add 2 to Cur <= Last, so they stay
   at most Last + 2, inside the readable bytes: LEA cannot wrap there. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_WEV_IA32)
    push    ebp
    mov     ebp, esp
    push    ebx
    push    edi
    push    edx                     // text, for the position
    test    edx, edx
    jz      .Lnot_found
    sub     ecx, 1                  // K
    jl      .Lnot_found             // count < 1 (signed, exact)
    mov     edi, [ebp+8]            // start index
    cmp     edi, 1
    jl      .Lnot_found
    mov     ebx, [edx-4]            // L
    cmp     edi, ebx
    jg      .Lnot_found             // start beyond the text; also L <= 0
    lea     ebx, [edx+ebx-1]        // Last
    lea     edx, [edx+edi-1]        // Cur
    mov     edi, edx
    add     edi, ecx                // Cur + K, carry-aware the first time
    jc      .Lnot_found
    cmp     edi, ebx
    ja      .Lnot_found

.Lpair_loop:
    cmp     al, [edx]
    je      .Lmatch_first
.Lcompare_second:
    cmp     al, [edx+1]
    je      .Lmatch_second
.Ladvance:
    add     edx, 2
    lea     edi, [ecx+edx]          // Cur + K
    cmp     edi, ebx
    jbe     .Lpair_loop

.Lnot_found:
    xor     eax, eax
    pop     ecx                     // the saved text
    pop     edi
    pop     ebx
    pop     ebp
    ret     4

.Lmatch_first:
    sub     ecx, 1
    jnc     .Lcompare_second
    pop     ecx                     // position of EDX: EDX - text + 1
    neg     ecx
    lea     eax, [ecx+edx+1]
    pop     edi
    pop     ebx
    pop     ebp
    ret     4

.Lmatch_second:
    sub     ecx, 1
    jnc     .Ladvance
    cmp     edx, ebx
    jae     .Ladvance               // the terminator; K is all ones, the loop test fails
    pop     ecx                     // position of EDX + 1
    neg     ecx
    lea     eax, [ecx+edx+2]
    pop     edi
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_WEV_IA32)
