/* Routines for the movability check, each tied to its address in one way
   (or, for the last ones, in none).  RefusedAt_<case> holds the offset of
   the instruction that ties it, from the routine's first byte, as the
   assembler counts it; the check must find the same one.  None of them is
   meant to be called except the movable ones. */
    .intel_syntax noprefix
    .text

    .macro ROUTINE name
    .globl \name
    .type \name, @function
\name:
    .endm
    .macro END name
    .size \name, . - \name
    .endm
    /* the offset of label \at within \name, as a word of .rodata */
    .macro REFUSED_AT case, name, at
    .section .rodata
    .globl RefusedAt_\case
    .type RefusedAt_\case, @object
    .size RefusedAt_\case, 4
RefusedAt_\case:
    .long \at - \name
    .text
    .endm

ROUTINE Tarvesk_Fixture_Undecodable
    mov     eax, ecx
.Lundecodable:
    .byte   0x0f, 0x04              /* no instruction */
    ret     4
END Tarvesk_Fixture_Undecodable
    REFUSED_AT Undecodable, Tarvesk_Fixture_Undecodable, .Lundecodable

ROUTINE Tarvesk_Fixture_RunsPast
    xor     eax, eax
.Lruns_past:
    .byte   0xb8, 0x01, 0x02        /* mov eax, imm32 cut after two of its four bytes */
END Tarvesk_Fixture_RunsPast
    REFUSED_AT RunsPast, Tarvesk_Fixture_RunsPast, .Lruns_past
    ret     4                       /* outside the routine: it runs on into here */

ROUTINE Tarvesk_Fixture_FallsThrough
    xor     eax, eax
    test    ecx, ecx
    jz      .Lfalls_through_done
    ret     4
.Lfalls_through_done:
.Lfalls_through:
    inc     eax                     /* and on into whatever follows */
END Tarvesk_Fixture_FallsThrough
    REFUSED_AT FallsThrough, Tarvesk_Fixture_FallsThrough, .Lfalls_through
    ret     4

ROUTINE Tarvesk_Fixture_AbsoluteLoad
    push    ebx
.Labsolute_load:
    mov     ebx, dword ptr ds:0x12345678
    pop     ebx
    ret     4
END Tarvesk_Fixture_AbsoluteLoad
    REFUSED_AT AbsoluteLoad, Tarvesk_Fixture_AbsoluteLoad, .Labsolute_load

ROUTINE Tarvesk_Fixture_AbsoluteMoffs
    test    ecx, ecx
.Labsolute_moffs:
    mov     eax, dword ptr ds:0x00001000  /* the accumulator's own moffs form */
    ret     4
END Tarvesk_Fixture_AbsoluteMoffs
    REFUSED_AT AbsoluteMoffs, Tarvesk_Fixture_AbsoluteMoffs, .Labsolute_moffs

    /* an even address for the word the loader writes: packed relative
       relocations (ld -z pack-relative-relocs) hold only even ones */
    .p2align 2
ROUTINE Tarvesk_Fixture_RelocationInside
    nop
.Lrelocation_inside:
    mov     eax, offset .Lrelocation_inside   /* the loader writes the load address into it */
    ret     4
END Tarvesk_Fixture_RelocationInside
    REFUSED_AT RelocationInside, Tarvesk_Fixture_RelocationInside, .Lrelocation_inside

/* Two words the loader writes, 8 bytes apart: packed, the second is a bit
   of a bitmap.  The word just after the last byte is written as well, and
   is not the routine's. */
    .p2align 2
ROUTINE Tarvesk_Fixture_TwoRelocations
    nop
.Ltwo_relocations:
    mov     eax, offset .Ltwo_relocations
    nop
    nop
    nop
    mov     ecx, offset .Ltwo_relocations
    ret     4
END Tarvesk_Fixture_TwoRelocations
    REFUSED_AT TwoRelocations, Tarvesk_Fixture_TwoRelocations, .Ltwo_relocations
    .long   .Ltwo_relocations

ROUTINE Tarvesk_Fixture_CallNext
    push    ebx
.Lcall_next:
    call    .Lcall_next_pop
.Lcall_next_pop:
    pop     ebx
    pop     ebx
    ret     4
END Tarvesk_Fixture_CallNext
    REFUSED_AT CallNext, Tarvesk_Fixture_CallNext, .Lcall_next

ROUTINE Tarvesk_Fixture_CallInside
    test    ecx, ecx
.Lcall_inside:
    call    .Lcall_inside_sub
    ret     4
.Lcall_inside_sub:
    xor     eax, eax
    ret
END Tarvesk_Fixture_CallInside
    REFUSED_AT CallInside, Tarvesk_Fixture_CallInside, .Lcall_inside

ROUTINE Tarvesk_Fixture_JumpOut
    test    ecx, ecx
.Ljump_out:
    jz      .Lmovable_entry
    ret     4
END Tarvesk_Fixture_JumpOut
    REFUSED_AT JumpOut, Tarvesk_Fixture_JumpOut, .Ljump_out

/* one byte past the last is outside too: it is the filler of a copy */
ROUTINE Tarvesk_Fixture_JumpToEnd
    test    ecx, ecx
.Ljump_to_end:
    jnz     .Ljump_to_end_target
    xor     eax, eax
    ret     4
.Ljump_to_end_target:
END Tarvesk_Fixture_JumpToEnd
    REFUSED_AT JumpToEnd, Tarvesk_Fixture_JumpToEnd, .Ljump_to_end
    ret     4

/* a jump into the immediate of a mov, whose bytes are a call out */
ROUTINE Tarvesk_Fixture_JumpIntoInstruction
    test    ecx, ecx
.Ljump_into_instruction:
    jz      .Linside_instruction + 1
.Linside_instruction:
    mov     al, 0xe8
    .byte   0x00, 0x00, 0x00, 0x00
    ret     4
END Tarvesk_Fixture_JumpIntoInstruction
    REFUSED_AT JumpIntoInstruction, Tarvesk_Fixture_JumpIntoInstruction, .Ljump_into_instruction

ROUTINE Tarvesk_Fixture_IndirectJump
    lea     eax, [edx+ecx]
.Lindirect_jump:
    jmp     eax
END Tarvesk_Fixture_IndirectJump
    REFUSED_AT IndirectJump, Tarvesk_Fixture_IndirectJump, .Lindirect_jump

ROUTINE Tarvesk_Fixture_IndirectCall
    push    ebx
.Lindirect_call:
    call    dword ptr [edx+4]
    pop     ebx
    ret     4
END Tarvesk_Fixture_IndirectCall
    REFUSED_AT IndirectCall, Tarvesk_Fixture_IndirectCall, .Lindirect_call

ROUTINE Tarvesk_Fixture_FarJump
    xor     eax, eax
.Lfar_jump:
    .byte   0xea                    /* jmp 0x23:0x00401000 */
    .long   0x00401000
    .word   0x23
END Tarvesk_Fixture_FarJump
    REFUSED_AT FarJump, Tarvesk_Fixture_FarJump, .Lfar_jump

ROUTINE Tarvesk_Fixture_ShortOperandJump
    xor     eax, eax
.Lshort_operand_jump:
    .byte   0x66, 0xeb, 0x00        /* jmp with a 16-bit operand size: EIP cut to 16 bits */
    ret     4
END Tarvesk_Fixture_ShortOperandJump
    REFUSED_AT ShortOperandJump, Tarvesk_Fixture_ShortOperandJump, .Lshort_operand_jump

ROUTINE Tarvesk_Fixture_X87Environment
    sub     esp, 28
.Lx87_environment:
    fnstenv [esp]                   /* the environment holds the last x87 instruction's address */
    add     esp, 28
    ret     4
END Tarvesk_Fixture_X87Environment
    REFUSED_AT X87Environment, Tarvesk_Fixture_X87Environment, .Lx87_environment

/* Without .size: its size in the symbol table is 0. */
    .globl Tarvesk_Fixture_NoSize
    .type Tarvesk_Fixture_NoSize, @function
Tarvesk_Fixture_NoSize:
    xor     eax, eax
    ret     4

/* Movable: branches backwards, forwards and to its first byte, a loop, an
   address computed with lea, the thread's segment, ret N. */
ROUTINE Tarvesk_Fixture_Movable
.Lmovable_entry:
    jecxz   .Lmovable_none
    lea     eax, [ecx*2+0x10]
    mov     eax, dword ptr gs:0x0
.Lmovable_loop:
    dec     ecx
    jz      .Lmovable_none
    loop    .Lmovable_loop
    test    eax, eax
    js      Tarvesk_Fixture_Movable
.Lmovable_none:
    xor     eax, eax
    ret     4
END Tarvesk_Fixture_Movable

/* One loop, for the layout facts: LayoutAt_OneLoopStart and
   LayoutAt_OneLoopEnd hold the offsets of its first byte and of the byte
   after its backward branch, as the assembler counts them. */
    .macro OFFSET_WORD word, name, at
    .section .rodata
    .globl \word
    .type \word, @object
    .size \word, 4
\word:
    .long \at - \name
    .text
    .endm
ROUTINE Tarvesk_Fixture_OneLoop
    push    ebx
    xor     eax, eax
    mov     ebx, dword ptr [esp+8]
    test    ecx, ecx
    jle     .Lone_loop_done
.Lone_loop:
    /* ECX = rounds still to go */
    add     eax, ebx
    lea     ebx, [ebx+ebx*2+0x11]
    xor     ebx, 0x5a5a5a5a
    dec     ecx
    jnz     .Lone_loop
.Lone_loop_end:
.Lone_loop_done:
    pop     ebx
    ret     4
END Tarvesk_Fixture_OneLoop
    OFFSET_WORD LayoutAt_OneLoopStart, Tarvesk_Fixture_OneLoop, .Lone_loop
    OFFSET_WORD LayoutAt_OneLoopEnd, Tarvesk_Fixture_OneLoop, .Lone_loop_end

    .section .note.GNU-stack, "", @progbits
