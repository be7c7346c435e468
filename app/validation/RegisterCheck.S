/* The x87 half of the register check (check 15); the register half is
   ProtectedCall with a record (ProtectedCall.S).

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
