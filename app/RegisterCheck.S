/* The machine-level halves of the register check (check 15).

   RegisterCheckCall (cdecl):
       int32_t RegisterCheckCall(TCandidateFunction Candidate, uint32_t Character,
           const char *Text, int32_t Count, int32_t StartIndex,
           TRegisterRecord *Record);
   Calls Candidate with the candidate convention (AL = character, EDX =
   text, ECX = count, start index pushed and popped by the callee) and
   records EBX, EDI and ESI straight before and straight after the call,
   in that order, in Record's six words.  The registers are not loaded with
   values of our own: the candidate sees what the C++ caller left in them.
   The thunk restores the caller's EBX, ESI and EDI itself, and ESP from EBP,
   so the caller is intact whatever the candidate did to those four (it
   relies on the candidate keeping EBP, as every caller of compiled code
   must).  Returns the candidate's EAX.

   RegisterCheckFloatingPoint (cdecl):
       uint16_t RegisterCheckFloatingPoint(void);
   Clears the x87 exception flags, then loads 2.0 and 3.0 as 80-bit values,
   multiplies them, stores the 80-bit product, waits, loads it again and
   compares it with the 32-bit 6.0.  Returns the x87 status word after the
   sequence: with the exceptions masked, a register stack that a candidate
   left full (MMX code without EMMS) shows as the invalid-operation and
   stack-fault flags.  The sequence pops all it pushes.  The operands are
   built on the stack, so the code needs no relocation. */
    .intel_syntax noprefix
    .text

    .globl RegisterCheckCall
    .type RegisterCheckCall, @function
RegisterCheckCall:
    push    ebp
    mov     ebp, esp
    push    ebx
    push    esi
    push    edi
    mov     eax, [ebp+28]           // Record
    mov     [eax], ebx
    mov     [eax+4], edi
    mov     [eax+8], esi
    mov     edx, [ebp+16]           // text
    mov     ecx, [ebp+20]           // count
    push    dword ptr [ebp+24]      // start index, removed by the candidate
    mov     eax, [ebp+12]           // character in AL
    call    dword ptr [ebp+8]
    mov     ecx, [ebp+28]
    mov     [ecx+12], ebx
    mov     [ecx+16], edi
    mov     [ecx+20], esi
    lea     esp, [ebp-12]           // the caller's saved registers, however much the candidate popped
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret
    .size RegisterCheckCall, . - RegisterCheckCall

    /* frame of RegisterCheckFloatingPoint */
    .set TWO, 0                     // 80-bit 2.0
    .set THREE, 12                  // 80-bit 3.0
    .set SIX, 24                    // 32-bit 6.0
    .set PRODUCT, 32                // 80-bit product
    .set FRAME_SIZE, 48

    .globl RegisterCheckFloatingPoint
    .type RegisterCheckFloatingPoint, @function
RegisterCheckFloatingPoint:
    push    ebp
    mov     ebp, esp
    sub     esp, FRAME_SIZE
    mov     dword ptr [esp+TWO], 0
    mov     dword ptr [esp+TWO+4], 0x80000000
    mov     word ptr [esp+TWO+8], 0x4000
    mov     dword ptr [esp+THREE], 0
    mov     dword ptr [esp+THREE+4], 0xC0000000
    mov     word ptr [esp+THREE+8], 0x4000
    mov     dword ptr [esp+SIX], 0x40C00000
    fnclex
    fld     tbyte ptr [esp+TWO]
    fld     tbyte ptr [esp+THREE]
    fmulp   st(1), st
    fstp    tbyte ptr [esp+PRODUCT]
    fwait
    fld     tbyte ptr [esp+PRODUCT]
    fcomp   dword ptr [esp+SIX]
    fnstsw  ax
    movzx   eax, ax
    leave
    ret
    .size RegisterCheckFloatingPoint, . - RegisterCheckFloatingPoint

    .section .note.GNU-stack, "", @progbits
