/* CallWithDirtyEax (cdecl): see DirtyEaxCall.h.

   Loads the register arguments of the candidate convention, AL from the
   character and the rest of EAX from EaxBits, pushes the start index and
   calls.  The candidate removes the start index itself (ret 4), so the
   stack is back at the return address afterwards.  Nothing callee-saved is
   touched here; keeping those is the candidate's part of the convention. */
    .intel_syntax noprefix
    .text
    .globl CallWithDirtyEax
    .type CallWithDirtyEax, @function
CallWithDirtyEax:
    mov     eax, [esp+8]            // EaxBits
    mov     al, [esp+12]            // Character into the low byte only
    mov     edx, [esp+16]           // Text
    mov     ecx, [esp+20]           // Count
    push    dword ptr [esp+24]      // StartIndex
    call    dword ptr [esp+8]       // Routine, one slot further away after the push
    ret
    .size CallWithDirtyEax, . - CallWithDirtyEax
    .section .note.GNU-stack, "", @progbits
