/* Candidates that break the convention, to show what the kernel's timed
   loops survive.

   RegisterWrecker: counts its calls and adds up its count and start index
   arguments (BrokenCalls, BrokenCountSum, BrokenStartSum, the last
   character in BrokenLastCharacter), then returns 7 with EBX, ESI, EDI and
   EBP overwritten, the direction flag set, the start index left on the
   stack and ESP 64 bytes further down still.

   FaultingCandidate: reads address 0.
   EndlessCandidate: never returns. */
    .intel_syntax noprefix
    .text

    .globl RegisterWrecker
    .type RegisterWrecker, @function
RegisterWrecker:
    call    .Lbase
.Lbase:
    pop     ebx
    add     ebx, offset _GLOBAL_OFFSET_TABLE_ + (. - .Lbase)
    inc     dword ptr [ebx+BrokenCalls@GOTOFF]
    add     [ebx+BrokenCountSum@GOTOFF], ecx
    mov     edx, [esp+4]
    add     [ebx+BrokenStartSum@GOTOFF], edx
    mov     [ebx+BrokenLastCharacter@GOTOFF], al
    mov     eax, 7
    mov     ebx, 0xDEAD0001
    mov     esi, 0xDEAD0002
    mov     edi, 0xDEAD0003
    mov     ebp, 0xDEAD0004
    std
    pop     ecx                             // the return address
    sub     esp, 64
    jmp     ecx
    .size RegisterWrecker, . - RegisterWrecker

    .globl FaultingCandidate
    .type FaultingCandidate, @function
FaultingCandidate:
    xor     eax, eax
    mov     eax, [eax]
    ret     4
    .size FaultingCandidate, . - FaultingCandidate

    .globl EndlessCandidate
    .type EndlessCandidate, @function
EndlessCandidate:
    jmp     EndlessCandidate
    .size EndlessCandidate, . - EndlessCandidate

    .section .note.GNU-stack, "", @progbits
