/* The --load fixture's faulty candidate: changes EDI, which the compiled
   loop of check 8 once kept its counter in, then lets the reference answer. */
    .intel_syntax noprefix
    .text
    .globl Tarvesk_Fixture_ChangesEdi
    .type Tarvesk_Fixture_ChangesEdi, @function
Tarvesk_Fixture_ChangesEdi:
    not     edi
    jmp     FixtureReference
    .size Tarvesk_Fixture_ChangesEdi, . - Tarvesk_Fixture_ChangesEdi

    .section .note.GNU-stack, "", @progbits
