/* One pass of the benchmark kernel's workload, the part that is timed.

   BenchmarkPass (cdecl):
       void BenchmarkPass(void);
   For c = 1..22: BenchmarkChar = c; for the start index i = 1..22: for the
   count n = 1..9: BenchmarkRetainedResult = CurrentCandidate(BenchmarkChar,
   BenchmarkTextData, n, i).  Every call reads the routine, the text and
   the character afresh from module state.

   The calls are protected as ProtectedCall protects them (ProtectedCall.S),
   without a thunk per call, which would cost more than the rest of the
   loop: the caller's registers are saved once, the loop keeps nothing in a
   register across a call, and after every call ESP comes back from the
   thread-local ProtectedCallStack and the module base from the frame.  The
   nine counts are written out, so no counter has to survive a call.

   The pass leaves by a plain return or, when a candidate faults or runs out
   of time, by the fault guard's jump; either way nothing of the pass needs
   undoing. */
    .intel_syntax noprefix

    .text
    /* frame below the four saved registers */
    .set MODULE_BASE, 0                     // the GOT address, for @GOTOFF
    .set START_INDEX, 4
    .set CODE, 8
    /* 12 bytes, padded so that every call is made at a 16-byte boundary,
       as compiled code expects */
    .set FRAME_SIZE, 24

    .globl BenchmarkPass
    .type BenchmarkPass, @function
BenchmarkPass:
    push    ebp
    push    ebx
    push    esi
    push    edi
    sub     esp, FRAME_SIZE
    call    .Lbase
.Lbase:
    pop     ebx
    add     ebx, offset _GLOBAL_OFFSET_TABLE_ + (. - .Lbase)
    mov     [esp+MODULE_BASE], ebx
    mov     dword ptr gs:[ProtectedCallStack@ntpoff], esp
    mov     dword ptr [esp+CODE], 1
.Lcode_loop:
    mov     eax, [esp+CODE]
    mov     byte ptr [ebx+BenchmarkChar@GOTOFF], al
    mov     dword ptr [esp+START_INDEX], 1
.Lstart_loop:
    /* EBX = module base here and after every call */
    .irp Count, 1, 2, 3, 4, 5, 6, 7, 8, 9
    movzx   eax, byte ptr [ebx+BenchmarkChar@GOTOFF]
    mov     edx, [ebx+BenchmarkTextData@GOTOFF]
    mov     ecx, \Count
    push    dword ptr [esp+START_INDEX]     // removed by the candidate
    call    dword ptr [ebx+CurrentCandidate@GOTOFF]
    mov     esp, dword ptr gs:[ProtectedCallStack@ntpoff]
    mov     ebx, [esp+MODULE_BASE]
    mov     [ebx+BenchmarkRetainedResult@GOTOFF], eax
    .endr
    mov     eax, [esp+START_INDEX]
    inc     eax
    mov     [esp+START_INDEX], eax
    cmp     eax, 22
    jle     .Lstart_loop
    mov     eax, [esp+CODE]
    inc     eax
    mov     [esp+CODE], eax
    cmp     eax, 22
    jle     .Lcode_loop
    cld
    add     esp, FRAME_SIZE
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret
    .size BenchmarkPass, . - BenchmarkPass

    .section .note.GNU-stack, "", @progbits
