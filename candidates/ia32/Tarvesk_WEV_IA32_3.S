/* Tarvesk_WEV_IA32_3: position of the Count-th occurrence of a byte at or
   after StartIndex, two bytes a step on a negative offset from the
   terminator.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, EBP.  ESI and EDI are not touched.

   Walk:   EBX = End (the terminator's address), EBP = offset of the current
           byte from End (EBP is a working register once the start index is
           read), EDX = text throughout, ECX = occurrences still wanted
           (>= 1).  The current byte is at EBX + EBP, its position is
           EBX + EBP + 1 - text, and the walk goes on while EBP < 0; the end
           test is the sign of the offset after adding 2.

   Reads:  up to the terminator (EBX + EBP + 1 when EBP = -1).  A hit there
           makes the offset 0 and gives 0, so it is never reported.

   Exactness: the offset is formed from addresses, (text + start - 1) -
   (text + L), where the text address cancels modulo 2^32; its sign is the
   sign of start - 1 - L whenever that fits in 32 bits, which holds for
   0 <= L.  A negative length word is therefore rejected first. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_WEV_IA32_3)
    push    ebp
    mov     ebp, esp
    test    edx, edx
    jz      .Lreject
    test    ecx, ecx
    jle     .Lreject
    mov     ebp, [ebp+8]            // start index; EBP is a working register from here
    sub     ebp, 1
    jl      .Lreject                // start < 1 (signed, exact)
    push    ebx
    add     ebp, edx                // address of the start byte
    mov     ebx, [edx-4]            // L
    test    ebx, ebx
    js      .Lnot_found             // negative length word: the offset sign would lie
    add     ebx, edx                // End
    sub     ebp, ebx
    jns     .Lnot_found             // start beyond the text

.Lpair_loop:
    cmp     al, [ebx+ebp]
    je      .Lmatch_first
.Lcompare_second:
    cmp     al, [ebx+ebp+1]
    je      .Lmatch_second
.Ladvance:
    add     ebp, 2
    js      .Lpair_loop

.Lnot_found:
    xor     eax, eax
    pop     ebx
    pop     ebp
    ret     4

.Lreject:                           // nothing pushed yet but EBP
    xor     eax, eax
    pop     ebp
    ret     4

.Lmatch_first:
    sub     ecx, 1
    jnz     .Lcompare_second
    jmp     .Lfound
.Lmatch_second:
    sub     ecx, 1
    jnz     .Ladvance
    add     ebp, 1
    jz      .Lnot_found             // the match was the terminator
.Lfound:
    lea     eax, [ebx+ebp+1]
    sub     eax, edx                // position = address - text + 1
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_WEV_IA32_3)
