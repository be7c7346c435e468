/* Tarvesk_WEV_IA32_2: position of the Count-th occurrence of a byte at or
   after StartIndex, four bytes a step on a byte pointer, stopping early once
   fewer bytes remain than occurrences are still wanted.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, EDI, EBP; the text address is kept in a stack slot for the
           position computation.  ESI is not touched.

   Walk:   EDX = Cur (address of the next byte), EBX = Last (address of
           byte L), ECX = K (occurrences still to pass over, borrows on the
           wanted one).  The loop test Cur + K <= Last runs once per group
           of four, so Cur <= Last inside the step.

   Reads:  up to Cur + 3 <= Last + 3, two bytes past the terminator, which
           the text layout keeps readable.  A borrow at EDX + j (j >= 1) is
           admitted only when EDX + j <= Last; otherwise the result is 0, so
           the terminator and the bytes after it are never reported.

   Exactness: before the walk, start > L (signed) gives 0; that also covers
   L <= 0 and keeps Cur and Last inside the text.  The first Cur + K is
   formed with ADD, and a carry (count too large for the address space)
   gives 0.  Later sums only shrink K and add 4 to Cur <= Last, so they stay
   at most Last + 4, one past the last readable byte, which as the end of a
   mapped object is a real address: LEA cannot wrap there. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_WEV_IA32_2)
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

.Lquad_loop:
    cmp     al, [edx]
    je      .Lmatch_0
.Lcompare_1:
    cmp     al, [edx+1]
    je      .Lmatch_1
.Lcompare_2:
    cmp     al, [edx+2]
    je      .Lmatch_2
.Lcompare_3:
    cmp     al, [edx+3]
    je      .Lmatch_3
.Ladvance:
    add     edx, 4
    lea     edi, [ecx+edx]          // Cur + K
    cmp     edi, ebx
    jbe     .Lquad_loop

.Lnot_found:
    xor     eax, eax
    pop     ecx                     // the saved text
    pop     edi
    pop     ebx
    pop     ebp
    ret     4

.Lmatch_0:
    sub     ecx, 1
    jnc     .Lcompare_1
    jmp     .Lfound
.Lmatch_1:
    sub     ecx, 1
    jnc     .Lcompare_2
    add     edx, 1
    jmp     .Ladmit
.Lmatch_2:
    sub     ecx, 1
    jnc     .Lcompare_3
    add     edx, 2
    jmp     .Ladmit
.Lmatch_3:
    sub     ecx, 1
    jnc     .Ladvance
    add     edx, 3
.Ladmit:
    cmp     edx, ebx
    ja      .Lnot_found             // at or after the terminator
.Lfound:
    pop     ecx                     // position of EDX: EDX - text + 1
    neg     ecx
    lea     eax, [ecx+edx+1]
    pop     edi
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_WEV_IA32_2)
