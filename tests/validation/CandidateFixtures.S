/* IA-32 candidates whose fault needs machine instructions: a read through
   the null text, a changed callee-saved register, MMX state left behind.
   Each does its one wrong thing and then jumps to TarveskReference with the
   arguments untouched (AL, EDX, ECX and the start index on the stack), so
   the reference computes the result and pops the start index.  A register
   changed before the jump stays changed: the reference saves and restores
   the value it was given. */
    .intel_syntax noprefix
    .text

#define FIXTURE(Name) .globl Name; .type Name, @function; Name:

/* Compares the first byte before it looks at the text address or the
   length word: fine for any real text, a read of address 0 for the empty
   text. */
FIXTURE(ReadsFirstByteOfNullText)
    cmp     al, byte ptr [edx]
    jmp     TarveskReference

FIXTURE(ChangesEbx)
    not     ebx
    jmp     TarveskReference

FIXTURE(ChangesEdi)
    not     edi
    jmp     TarveskReference

FIXTURE(ChangesEsi)
    not     esi
    jmp     TarveskReference

/* An MMX instruction without EMMS: all eight x87 registers tagged in use. */
FIXTURE(LeavesMmxState)
    movd    mm0, eax
    jmp     TarveskReference

/* The same in a unit whose invalid-operation exception is unmasked, so the
   register check's loads trap instead of flagging. */
FIXTURE(LeavesMmxStateUnmasked)
    push    0x037E                  // control word: invalid operation unmasked
    fldcw   word ptr [esp]
    add     esp, 4
    movd    mm0, eax
    jmp     TarveskReference

/* MMX state only after a call on a text longer than 64 bytes.  The empty
   text has no length word to look at. */
FIXTURE(LeavesMmxStateOnLongTexts)
    test    edx, edx
    jz      TarveskReference
    cmp     dword ptr [edx-4], 64
    jle     TarveskReference
    movd    mm0, eax
    jmp     TarveskReference

FIXTURE(LeavesUnmaskedMmxStateOnLongTexts)
    test    edx, edx
    jz      TarveskReference
    cmp     dword ptr [edx-4], 64
    jle     TarveskReference
    jmp     LeavesMmxStateUnmasked

FIXTURE(ChangesEbxAndLeavesMmxState)
    not     ebx
    movd    mm0, eax
    jmp     TarveskReference

/* Never returns when asked for the 9th occurrence (check 8 asks, and the
   benchmark's first call with count 9), and wrecks the registers the
   compiled caller keeps its state in while it spins. */
FIXTURE(LoopsForeverOnCountNine)
    cmp     ecx, 9
    jne     TarveskReference
    xor     ebx, ebx
    xor     esi, esi
    xor     edi, edi
    xor     ebp, ebp
.Lforever:
    jmp     .Lforever

    .section .note.GNU-stack, "", @progbits
