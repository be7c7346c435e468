# The code layout of the candidates, in address order: the QRN module, the
# Tib module, then the two WEV modules.  Per row: implementation, the routine
# whose bytes it uses, the line offsets (address modulo 64) of copies a..d,
# and the copies that a filler routine follows.  The two identical-code
# implementations reuse the bytes of their twin.
set(TARVESK_LAYOUT
    "Tarvesk_QRN_Pas_6:Tarvesk_QRN_Pas_6:8,0,56,48:"
    "Tarvesk_QRN_IA32_16:Tarvesk_QRN_IA32_16:40,60,16,36:"
    "Tarvesk_QRN_IA32_18:Tarvesk_QRN_IA32_18:56,48,40,32:"
    "Tarvesk_QRN_IA32_19:Tarvesk_QRN_IA32_19:24,20,16,12:"
    "Tarvesk_Tib_Pas_1:Tarvesk_Tib_Pas_1:8,12,16,20:"
    "Tarvesk_Tib_Pas_2:Tarvesk_Tib_Pas_2:24,52,16,44:"
    "Tarvesk_Tib_Pas_3:Tarvesk_Tib_Pas_3:8,36,0,28:"
    "Tarvesk_Tib_Asm_1:Tarvesk_Tib_Asm_1:56,16,40,0:"
    "Tarvesk_WEV_PAS:Tarvesk_WEV_PAS:24,20,20,16:b"
    "Tarvesk_WEV_IA32:Tarvesk_WEV_IA32:12,48,20,56:a,b,c"
    "Tarvesk_WEV_IA32_2:Tarvesk_WEV_IA32_2:24,28,32,36:"
    "Tarvesk_WEV_PAS_1:Tarvesk_WEV_PAS:24,20,16,12:"
    "Tarvesk_WEV_PAS_2:Tarvesk_WEV_PAS_2:8,60,48,36:"
    "Tarvesk_WEV_IA32_1:Tarvesk_WEV_IA32:24,56,24,56:"
    "Tarvesk_WEV_PAS_3:Tarvesk_WEV_PAS_3:24,16,8,0:"
    "Tarvesk_WEV_PAS_4:Tarvesk_WEV_PAS_4:56,44,32,20:"
    "Tarvesk_WEV_IA32_3:Tarvesk_WEV_IA32_3:8,28,48,4:"
    "Tarvesk_WEV_IA32_4:Tarvesk_WEV_IA32_4:24,16,8,0:"
)
set(TARVESK_PORTABLE_ROUTINES
    Tarvesk_Tib_Pas_1 Tarvesk_Tib_Pas_2 Tarvesk_Tib_Pas_3 Tarvesk_QRN_Pas_6
    Tarvesk_WEV_PAS Tarvesk_WEV_PAS_2 Tarvesk_WEV_PAS_3 Tarvesk_WEV_PAS_4)
set(TARVESK_IA32_ROUTINES
    Tarvesk_Tib_Asm_1 Tarvesk_QRN_IA32_16 Tarvesk_QRN_IA32_18 Tarvesk_QRN_IA32_19
    Tarvesk_WEV_IA32 Tarvesk_WEV_IA32_2 Tarvesk_WEV_IA32_3 Tarvesk_WEV_IA32_4)
