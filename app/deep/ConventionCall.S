/* The deep validation's call of a candidate.

   ConventionCall (cdecl):
       int32_t ConventionCall(TCandidateFunction Candidate, uint32_t Eax,
           const char *Text, int32_t Count, int32_t StartIndex,
           TConventionRecord *Record);
   Calls Candidate with the candidate convention (AL = character, EDX =
   text, ECX = count, start index pushed and removed by the callee) and
   returns its EAX.  EBX, ESI, EDI and EBP hold the CONVENTION_* values at
   the call, the direction flag is clear.

   Before the call the x87 environment, MXCSR and ESP (before the push) go
   into the record; straight after the return EBX, ESI, EDI, EBP, ESP, the
   direction flag (as the way a LODSB moves ESI: the flags cannot be pushed
   on a stack the candidate may have moved), the x87 environment and MXCSR.
   Then the caller's own are put back: EBX, ESI, EDI and EBP from our frame,
   found through ConventionCallStack, a thread-local word, because no
   register can be trusted after the call; the x87 environment and MXCSR
   from the record; the direction flag cleared.

   CandidateRunning (thread-local, FaultGuard.cpp) is 1 only while the
   candidate runs, so the time limit ends only the candidate.  Calls never
   nest, so one word per thread is enough. */
    .intel_syntax noprefix

#include "ConventionCall.h"

    .section .tbss, "awT", @nobits
    .align 4
    .type ConventionCallStack, @object
    .size ConventionCallStack, 4
ConventionCallStack:
    .zero 4

    .text
    /* frame after the four pushes */
    .set CANDIDATE, 20
    .set EAX_VALUE, 24
    .set TEXT, 28
    .set COUNT, 32
    .set START_INDEX, 36
    .set RECORD, 40
    .set STACK_PAD, 8

    .globl ConventionCall
    .type ConventionCall, @function
ConventionCall:
    push    ebp
    push    ebx
    push    esi
    push    edi
    mov     dword ptr gs:[ConventionCallStack@ntpoff], esp
    mov     ecx, [esp+RECORD]
    fnstenv [ecx+RECORD_ENVIRONMENT_BEFORE]
    fldenv  [ecx+RECORD_ENVIRONMENT_BEFORE]     // FNSTENV masked every exception
    stmxcsr dword ptr [ecx+RECORD_MXCSR_BEFORE]
    /* ESP is 12 modulo 16 here; the call is made at a 16-byte boundary, as
       compiled code expects */
    sub     esp, STACK_PAD
    mov     [ecx+RECORD_ESP_BEFORE], esp
    push    dword ptr [esp+START_INDEX+STACK_PAD]   // removed by the candidate
    mov     eax, [esp+EAX_VALUE+STACK_PAD+4]
    mov     edx, [esp+TEXT+STACK_PAD+4]
    mov     ecx, [esp+COUNT+STACK_PAD+4]
    mov     ebx, CONVENTION_EBX
    mov     esi, CONVENTION_ESI
    mov     edi, CONVENTION_EDI
    mov     ebp, CONVENTION_EBP
    cld
    mov     dword ptr gs:[CandidateRunning@ntpoff], 1
    call    dword ptr [esp+CANDIDATE+STACK_PAD+4]
    mov     dword ptr gs:[CandidateRunning@ntpoff], 0

    mov     ecx, dword ptr gs:[ConventionCallStack@ntpoff]
    mov     edx, [ecx+RECORD]
    mov     [edx+RECORD_EBX], ebx
    mov     [edx+RECORD_ESI], esi
    mov     [edx+RECORD_EDI], edi
    mov     [edx+RECORD_EBP], ebp
    mov     [edx+RECORD_ESP_AFTER], esp
    mov     ebx, eax                                // the result, while LODSB needs AL
    lea     esi, [edx+RECORD_PROBE+1]
    lodsb                                           // ESI one up, or one down with DF set
    sub     esi, edx                                // as an offset: the record may be copied
    mov     [edx+RECORD_DIRECTION_PROBE], esi
    cld
    fnstenv [edx+RECORD_ENVIRONMENT_AFTER]
    fldenv  [edx+RECORD_ENVIRONMENT_BEFORE]         // control, status and tag words as they were
    stmxcsr dword ptr [edx+RECORD_MXCSR_AFTER]
    ldmxcsr dword ptr [edx+RECORD_MXCSR_BEFORE]
    mov     eax, ebx
    mov     esp, ecx                                // however much the candidate popped
    pop     edi
    pop     esi
    pop     ebx
    pop     ebp
    ret
    .size ConventionCall, . - ConventionCall

    .section .note.GNU-stack, "", @progbits
