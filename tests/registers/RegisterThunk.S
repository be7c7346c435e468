/* CallCandidateChecked (cdecl): see RegisterThunk.h.

   The candidate may break any register, ESP included, so nothing after the
   call may depend on the stack or on a callee-saved register: the thunk
   keeps the caller's ESP and EBP in a static save area, reaches it through
   the GOT (the test programs are position-independent), and only then
   reads its arguments again.  A candidate that returns with a wrong ESP
   still gets its registers recorded; the call/pop that finds the save area
   writes one word below that ESP.  Tests call it from one thread. */
    .intel_syntax noprefix

    .set SAVE_ESP, 0
    .set SAVE_EBP, 4
    .set OUT_EBX, 8
    .set OUT_ESI, 12
    .set OUT_EDI, 16
    .set OUT_EBP, 20
    .set OUT_ESP, 24
    .set OUT_EAX, 28
    .set ESP_BEFORE, 32
    .set ENV_BEFORE, 36          // 28-byte x87 environment
    .set ENV_AFTER, 64
    .set STATUS_WORK, 92
    .set PRODUCT, 96
    .set SAVE_SIZE, 104

    /* offsets in TRegisterRecord */
    .set REC_EBX, 0
    .set REC_ESI, 4
    .set REC_EDI, 8
    .set REC_EBP, 12
    .set REC_ESP_SHIFT, 16
    .set REC_CONTROL_BEFORE, 20
    .set REC_CONTROL_AFTER, 22
    .set REC_TAG_AFTER, 24
    .set REC_STATUS_WORK, 26
    .set REC_PRODUCT, 28

    /* in an x87 environment (32-bit protected mode layout) */
    .set ENV_CONTROL, 0
    .set ENV_TAG, 8

    .section .bss
    .balign 16
CallSave:
    .skip SAVE_SIZE

    .section .rodata
    .balign 8
FactorA:
    .double 1.5
FactorB:
    .double 2.25

    .text
    .globl CallCandidateChecked
    .type CallCandidateChecked, @function
CallCandidateChecked:
    push    ebp
    mov     ebp, esp
    push    ebx
    push    esi
    push    edi
    call    .Lsave_here
.Lsave_here:
    pop     ecx
    add     ecx, offset _GLOBAL_OFFSET_TABLE_ + (. - .Lsave_here)
    lea     ecx, [ecx + CallSave@GOTOFF]
    mov     [ecx + SAVE_ESP], esp
    mov     [ecx + SAVE_EBP], ebp

    /* The x87 state the candidate is handed: exceptions cleared, the
       environment recorded (FNSTENV masks exceptions, so the control word
       is loaded back). */
    fnclex
    fnstenv [ecx + ENV_BEFORE]
    fldcw   [ecx + ENV_BEFORE + ENV_CONTROL]

    /* [ebp+8] Entry, +12 Eax, +16 Text, +20 Count, +24 Start,
       +28 Patterns, +32 Record */
    push    dword ptr [ebp + 8]     // the entry, called through [esp+4] below
    mov     [ecx + ESP_BEFORE], esp
    push    dword ptr [ebp + 24]    // the start index
    mov     esi, [ebp + 28]
    mov     ebx, [esi + 0]
    mov     edi, [esi + 8]
    mov     eax, [ebp + 12]
    mov     edx, [ebp + 16]
    mov     ecx, [ebp + 20]
    mov     ebp, [esi + 12]
    mov     esi, [esi + 4]
    call    dword ptr [esp + 4]

    call    .Lrecord_here           // ECX and EDX are free after the call
.Lrecord_here:
    pop     ecx
    add     ecx, offset _GLOBAL_OFFSET_TABLE_ + (. - .Lrecord_here)
    lea     edx, [ecx + FactorA@GOTOFF]
    lea     ecx, [ecx + CallSave@GOTOFF]
    mov     [ecx + OUT_EBX], ebx
    mov     [ecx + OUT_ESI], esi
    mov     [ecx + OUT_EDI], edi
    mov     [ecx + OUT_EBP], ebp
    mov     [ecx + OUT_ESP], esp
    mov     [ecx + OUT_EAX], eax

    /* Is the x87 unit usable at once?  Record the tag word, then do some
       arithmetic: a stack left full (MMX state) makes FLD fault. */
    fnstenv [ecx + ENV_AFTER]
    fldcw   [ecx + ENV_AFTER + ENV_CONTROL]
    fld     qword ptr [edx]         // FactorA
    fmul    qword ptr [edx + 8]     // FactorB
    fstp    qword ptr [ecx + PRODUCT]
    fnstsw  word ptr [ecx + STATUS_WORK]
    /* Leave the caller a clean unit whatever the candidate did. */
    fninit
    fldcw   [ecx + ENV_BEFORE + ENV_CONTROL]

    mov     esp, [ecx + SAVE_ESP]
    mov     ebp, [ecx + SAVE_EBP]
    mov     edx, [ebp + 32]         // the record
    mov     eax, [ecx + OUT_EBX]
    mov     [edx + REC_EBX], eax
    mov     eax, [ecx + OUT_ESI]
    mov     [edx + REC_ESI], eax
    mov     eax, [ecx + OUT_EDI]
    mov     [edx + REC_EDI], eax
    mov     eax, [ecx + OUT_EBP]
    mov     [edx + REC_EBP], eax
    mov     eax, [ecx + OUT_ESP]
    sub     eax, [ecx + ESP_BEFORE]
    mov     [edx + REC_ESP_SHIFT], eax
    mov     ax, [ecx + ENV_BEFORE + ENV_CONTROL]
    mov     [edx + REC_CONTROL_BEFORE], ax
    mov     ax, [ecx + ENV_AFTER + ENV_CONTROL]
    mov     [edx + REC_CONTROL_AFTER], ax
    mov     ax, [ecx + ENV_AFTER + ENV_TAG]
    mov     [edx + REC_TAG_AFTER], ax
    mov     ax, [ecx + STATUS_WORK]
    mov     [edx + REC_STATUS_WORK], ax
    mov     eax, [ecx + PRODUCT]
    mov     [edx + REC_PRODUCT], eax
    mov     eax, [ecx + PRODUCT + 4]
    mov     [edx + REC_PRODUCT + 4], eax
    mov     eax, [ecx + OUT_EAX]
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret
    .size CallCandidateChecked, . - CallCandidateChecked

    .section .note.GNU-stack, "", @progbits
