/* bool CallWithSentinels(bool (*Check)(void), uint32_t Seen[3]) (cdecl):
   calls Check with fixed sentinel values in EBX, ESI and EDI and stores
   what those registers hold when it returns, so a test can see whether the
   check's caller got its registers back.  The caller's own values are
   saved and restored here. */
    .intel_syntax noprefix
    .text

    .set SENTINEL_EBX, 0x1B2C3D4E
    .set SENTINEL_ESI, 0x5F607182
    .set SENTINEL_EDI, 0x93A4B5C6

    .globl CallWithSentinels
    .type CallWithSentinels, @function
CallWithSentinels:
    push    ebp
    mov     ebp, esp
    push    ebx
    push    esi
    push    edi
    sub     esp, 12                 // keeps the call 16-byte aligned (entry 12 mod 16, four pushes)
    mov     ebx, SENTINEL_EBX
    mov     esi, SENTINEL_ESI
    mov     edi, SENTINEL_EDI
    call    dword ptr [ebp+8]
    mov     ecx, [ebp+12]
    mov     [ecx], ebx
    mov     [ecx+4], esi
    mov     [ecx+8], edi
    movzx   eax, al
    lea     esp, [ebp-12]
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret
    .size CallWithSentinels, . - CallWithSentinels

    .section .note.GNU-stack, "", @progbits
