/* Routines that fault on purpose, for the fault guard's tests.  Each marks
   its faulting instruction with a global label, so that a test can compare
   the address the guard reports with the real one.  All are cdecl. */
    .intel_syntax noprefix
    .text

#define FIXTURE(Name) .globl Name; .type Name, @function; Name:
#define FAULT_AT(Label) .globl Label; Label:

/* void ReadAt(uint32_t Address): reads the word at Address. */
FIXTURE(ReadAt)
    mov     eax, [esp+4]
FAULT_AT(ReadAtInstruction)
    mov     eax, [eax]
    ret

/* void WriteAt(uint32_t Address): writes a word at Address. */
FIXTURE(WriteAt)
    mov     eax, [esp+4]
FAULT_AT(WriteAtInstruction)
    mov     dword ptr [eax], 0
    ret

/* void ExecuteIllegal(void): ud2. */
FIXTURE(ExecuteIllegal)
FAULT_AT(IllegalInstruction)
    ud2
    ret

/* void DivideByZero(void): unsigned division by zero. */
FIXTURE(DivideByZero)
    xor     eax, eax
    xor     edx, edx
    xor     ecx, ecx
FAULT_AT(DivideInstruction)
    div     ecx
    ret

/* void WreckStackAndRead(void): sets ESP to 0, then reads address 0.  The
   kernel has no stack to put the signal frame on unless the handler runs on
   an alternate one.  Never returns normally. */
FIXTURE(WreckStackAndRead)
    xor     esp, esp
FAULT_AT(WreckedReadInstruction)
    mov     eax, [esp]
    ud2

/* void FillX87AndRead(void): leaves the x87 stack full, as MMX code without
   EMMS does, with invalid-operation unmasked, then reads address 0. */
FIXTURE(FillX87AndRead)
    push    0x037E                  // control word: invalid operation unmasked
    fldcw   word ptr [esp]
    add     esp, 4
    movd    mm0, eax
    xor     eax, eax
FAULT_AT(FillX87ReadInstruction)
    mov     eax, [eax]
    ret

    .section .note.GNU-stack, "", @progbits
