/* Tarvesk_WEV_IA32_4: position of the Count-th occurrence of a byte at or
   after StartIndex, four bytes a step on a negative offset from the
   terminator.

   Entry:  AL = character (upper EAX ignored), EDX = text (0: empty),
           ECX = count, [ESP+4] = start index.
   Exit:   EAX = 1-based position, or 0.  The start index is popped (ret 4).
   Saves:  EBX, EBP.  ESI and EDI are not touched.

   Walk:   EBX = End (the terminator's address), EBP = offset of the current
           byte from End (EBP is a working register once the start index is
           read), EDX = text throughout, ECX = occurrences still wanted
           (>= 1).  A step compares the bytes at EBX + EBP + j, j = 0..3, and
           the walk goes on while EBP < 0; the end test is the sign of the
           offset after adding 4.  Matches are handled on side paths, so
           the main path is four compares, one addition and one branch.

   Reads:  up to EBX + EBP + 3 with EBP <= -1, i.e. two bytes past the
           terminator, which the text layout keeps readable.  When the count
           runs out at j >= 1 the offset is advanced by j and a result at or
           after the terminator (EBP >= 0) gives 0.

   Exactness: the offset is formed from addresses, (text + start - 1) -
   (text + L), where the text address cancels modulo 2^32; its sign is the
   sign of start - 1 - L whenever that fits in 32 bits, which holds for
   0 <= L.  A negative length word is therefore rejected first. */
#include "TarveskAsm.h"

TARVESK_ROUTINE(Tarvesk_WEV_IA32_4)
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

.Lquad_loop:
    cmp     al, [ebx+ebp]
    je      .Lmatch_0
.Lcompare_1:
    cmp     al, [ebx+ebp+1]
    je      .Lmatch_1
.Lcompare_2:
    cmp     al, [ebx+ebp+2]
    je      .Lmatch_2
.Lcompare_3:
    cmp     al, [ebx+ebp+3]
    je      .Lmatch_3
.Ladvance:
    add     ebp, 4
    js      .Lquad_loop

.Lnot_found:
    xor     eax, eax
    pop     ebx
    pop     ebp
    ret     4

.Lreject:                           // nothing pushed yet but EBP
    xor     eax, eax
    pop     ebp
    ret     4

.Lmatch_0:
    sub     ecx, 1
    jnz     .Lcompare_1
    jmp     .Lfound
.Lmatch_1:
    sub     ecx, 1
    jnz     .Lcompare_2
    add     ebp, 1
    jmp     .Ladmit
.Lmatch_2:
    sub     ecx, 1
    jnz     .Lcompare_3
    add     ebp, 2
    jmp     .Ladmit
.Lmatch_3:
    sub     ecx, 1
    jnz     .Ladvance
    add     ebp, 3
.Ladmit:
    jns     .Lnot_found             // flags of the addition: at or after the terminator
.Lfound:
    lea     eax, [ebx+ebp+1]
    sub     eax, edx                // position = address - text + 1
    pop     ebx
    pop     ebp
    ret     4
TARVESK_END(Tarvesk_WEV_IA32_4)
