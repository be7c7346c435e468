/* The one way the tool calls a candidate.

   ProtectedCall (cdecl):
       int32_t ProtectedCall(TCandidateFunction Candidate, uint32_t Character,
           const char *Text, int32_t Count, int32_t StartIndex,
           TRegisterRecord *Record);
   Calls Candidate with the candidate convention (AL = character, EDX =
   text, ECX = count, start index pushed and removed by the callee) and
   returns its EAX.  Whatever the candidate does to EBX, ESI, EDI, EBP, ESP
   and the direction flag, the caller gets its own back: they are saved on
   the stack, and the stack is found again through ProtectedCallStack, a
   thread-local word, because no register can be trusted after the call.

   The caller's x87 control word and MXCSR are saved before the call and
   put back after it, so that a candidate that unmasked floating-point
   exceptions or changed the rounding leaves the tool's arithmetic alone
   (the x87 register stack it leaves is the register check's business and
   stays as it is).  They are kept beside ProtectedCallStack, not in the
   frame the candidate could reach.  A candidate that left their control
   bits changed sets ProtectedCallControlChanged (thread-local), for the
   command that ran it to fail it: the bits are the caller's.

   Record may be null.  Otherwise EBX, EDI and ESI are written to its six
   words straight before and straight after the call, in that order, so the
   register check sees exactly what the candidate left; the registers are
   not loaded with values of our own.

   CandidateRunning (thread-local, FaultGuard.cpp) is 1 only while the
   candidate runs: the time limit ends a call only there, never in the
   tool's own code.  A fault or the time limit leaves the call by a jump
   back to the fault guard, which puts the flag back itself.

   The kernel's timed loop (BenchmarkPass.S) keeps the same rules with the
   same ProtectedCallStack, but saves the registers once per pass.  Calls of
   candidates never nest, so one word per thread is enough. */
    .intel_syntax noprefix

    .section .tbss, "awT", @nobits
    .align 4
    .globl ProtectedCallStack
    .type ProtectedCallStack, @object
    .size ProtectedCallStack, 4
ProtectedCallStack:
    .zero 4
    .align 4
    .type ProtectedCallControl, @object
    .size ProtectedCallControl, 8
ProtectedCallControl:                       /* x87 control word, then MXCSR */
    .zero 8
    .align 4
    .type ProtectedCallLeft, @object
    .size ProtectedCallLeft, 8
ProtectedCallLeft:                          /* the same, as the candidate left them */
    .zero 8
    .align 4
    .globl ProtectedCallControlChanged
    .type ProtectedCallControlChanged, @object
    .size ProtectedCallControlChanged, 4
ProtectedCallControlChanged:
    .zero 4

    .text
    /* frame after the four pushes */
    .set CANDIDATE, 20
    .set CHARACTER, 24
    .set TEXT, 28
    .set COUNT, 32
    .set START_INDEX, 36
    .set RECORD, 40
    .set STACK_PAD, 8

    .globl ProtectedCall
    .type ProtectedCall, @function
ProtectedCall:
    push    ebp
    push    ebx
    push    esi
    push    edi
    mov     dword ptr gs:[ProtectedCallStack@ntpoff], esp
    mov     eax, dword ptr gs:[0]           /* the thread pointer: TLS by address */
    lea     eax, [eax+ProtectedCallControl@ntpoff]
    fnstcw  word ptr [eax]
    stmxcsr dword ptr [eax+4]
    mov     eax, [esp+RECORD]
    test    eax, eax
    jz      .Lcall
    mov     [eax], ebx
    mov     [eax+4], edi
    mov     [eax+8], esi
.Lcall:
    mov     edx, [esp+TEXT]
    mov     ecx, [esp+COUNT]
    /* ESP is 12 modulo 16 here; the call is made at a 16-byte boundary, as
       compiled code expects (SSE spills of a brought-in candidate) */
    sub     esp, STACK_PAD
    push    dword ptr [esp+START_INDEX+STACK_PAD]   // removed by the candidate
    mov     eax, [esp+CHARACTER+STACK_PAD+4]        // character in AL
    mov     dword ptr gs:[CandidateRunning@ntpoff], 1
    call    dword ptr [esp+CANDIDATE+STACK_PAD+4]
    mov     dword ptr gs:[CandidateRunning@ntpoff], 0
    mov     ecx, dword ptr gs:[ProtectedCallStack@ntpoff]
    mov     edx, [ecx+RECORD]
    test    edx, edx
    jz      .Lrestore
    mov     [edx+12], ebx
    mov     [edx+16], edi
    mov     [edx+20], esi
.Lrestore:
    mov     esp, ecx                        // however much the candidate popped
    mov     ecx, dword ptr gs:[0]
    lea     edx, [ecx+ProtectedCallLeft@ntpoff]
    lea     ecx, [ecx+ProtectedCallControl@ntpoff]
    fnstcw  word ptr [edx]
    stmxcsr dword ptr [edx+4]
    push    eax                             // the candidate's result
    movzx   eax, word ptr [edx]
    xor     ax, word ptr [ecx]
    and     eax, 0x1F3F                     // exception masks, precision, rounding, infinity
    jnz     .Lchanged
    mov     eax, [edx+4]
    xor     eax, [ecx+4]
    and     eax, 0xFFC0                     // all but the six exception flags
    jz      .Lkept
.Lchanged:
    mov     dword ptr gs:[ProtectedCallControlChanged@ntpoff], 1
.Lkept:
    pop     eax
    fldcw   word ptr [ecx]
    ldmxcsr dword ptr [ecx+4]
    cld
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret
    .size ProtectedCall, . - ProtectedCall

    .section .note.GNU-stack, "", @progbits
