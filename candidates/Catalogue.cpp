// The catalogue: one row per entry, in the order the radio group shows them.
// Each entry names one placed copy of an implementation; copy a has the
// lowest address (see Layout.cmake).
#include "Catalogue.h"
#include "CandidateLayout.h"

// Pastes the suffixes _a to _d onto one implementation name and declares a function for each, so
// Tarvesk_Tib_Pas_1 yields Tarvesk_Tib_Pas_1_a through Tarvesk_Tib_Pas_1_d. The parameter types,
// the return type and TARVESK_CALL must match TCandidateFunction, because the table below stores
// these functions in that pointer type without a cast. C linkage keeps the pasted name free of C++
// mangling, but it also leaves the parameter types out of the symbol, so the linker cannot notice
// a placed copy that expects different arguments. The last declaration carries its own semicolon,
// which is why the uses below end without one.
#define TARVESK_COPIES(Implementation) \
    extern "C" int32_t TARVESK_CALL Implementation##_a(uint8_t, const char *, int32_t, int32_t); \
    extern "C" int32_t TARVESK_CALL Implementation##_b(uint8_t, const char *, int32_t, int32_t); \
    extern "C" int32_t TARVESK_CALL Implementation##_c(uint8_t, const char *, int32_t, int32_t); \
    extern "C" int32_t TARVESK_CALL Implementation##_d(uint8_t, const char *, int32_t, int32_t);

// Eighteen uses with four copies each declare the 72 functions that CatalogueSize counts. The
// order here has no effect; a candidate's index comes from its place in the table, four times the
// implementation's row plus 0 to 3 for the copy. Tarvesk_WEV_PAS_1_b, in row 12 counting from 0,
// is therefore entry 4 * 12 + 1 = 49. A new implementation needs a line here, a table row and a
// CatalogueSize larger by four: too many entries would not compile, while too few would leave
// trailing ones with a null Name and Entry.
TARVESK_COPIES(Tarvesk_Tib_Pas_1)
TARVESK_COPIES(Tarvesk_Tib_Pas_2)
TARVESK_COPIES(Tarvesk_Tib_Pas_3)
TARVESK_COPIES(Tarvesk_Tib_Asm_1)
TARVESK_COPIES(Tarvesk_QRN_Pas_6)
TARVESK_COPIES(Tarvesk_QRN_IA32_16)
TARVESK_COPIES(Tarvesk_QRN_IA32_18)
TARVESK_COPIES(Tarvesk_QRN_IA32_19)
TARVESK_COPIES(Tarvesk_WEV_PAS)
TARVESK_COPIES(Tarvesk_WEV_IA32)
TARVESK_COPIES(Tarvesk_WEV_PAS_2)
TARVESK_COPIES(Tarvesk_WEV_IA32_2)
TARVESK_COPIES(Tarvesk_WEV_PAS_1)
TARVESK_COPIES(Tarvesk_WEV_PAS_3)
TARVESK_COPIES(Tarvesk_WEV_IA32_1)
TARVESK_COPIES(Tarvesk_WEV_IA32_3)
TARVESK_COPIES(Tarvesk_WEV_PAS_4)
TARVESK_COPIES(Tarvesk_WEV_IA32_4)

#define TARVESK_ENTRY(Copy) {#Copy, Copy}

const TCatalogueEntry Catalogue[CatalogueSize] = {
    TARVESK_ENTRY(Tarvesk_Tib_Pas_1_a), TARVESK_ENTRY(Tarvesk_Tib_Pas_1_b), TARVESK_ENTRY(Tarvesk_Tib_Pas_1_c), TARVESK_ENTRY(Tarvesk_Tib_Pas_1_d),
    TARVESK_ENTRY(Tarvesk_Tib_Pas_2_a), TARVESK_ENTRY(Tarvesk_Tib_Pas_2_b), TARVESK_ENTRY(Tarvesk_Tib_Pas_2_c), TARVESK_ENTRY(Tarvesk_Tib_Pas_2_d),
    TARVESK_ENTRY(Tarvesk_Tib_Pas_3_a), TARVESK_ENTRY(Tarvesk_Tib_Pas_3_b), TARVESK_ENTRY(Tarvesk_Tib_Pas_3_c), TARVESK_ENTRY(Tarvesk_Tib_Pas_3_d),
    TARVESK_ENTRY(Tarvesk_Tib_Asm_1_a), TARVESK_ENTRY(Tarvesk_Tib_Asm_1_b), TARVESK_ENTRY(Tarvesk_Tib_Asm_1_c), TARVESK_ENTRY(Tarvesk_Tib_Asm_1_d),
    TARVESK_ENTRY(Tarvesk_QRN_Pas_6_a), TARVESK_ENTRY(Tarvesk_QRN_Pas_6_b), TARVESK_ENTRY(Tarvesk_QRN_Pas_6_c), TARVESK_ENTRY(Tarvesk_QRN_Pas_6_d),
    TARVESK_ENTRY(Tarvesk_QRN_IA32_16_a), TARVESK_ENTRY(Tarvesk_QRN_IA32_16_b), TARVESK_ENTRY(Tarvesk_QRN_IA32_16_c), TARVESK_ENTRY(Tarvesk_QRN_IA32_16_d),
    TARVESK_ENTRY(Tarvesk_QRN_IA32_18_a), TARVESK_ENTRY(Tarvesk_QRN_IA32_18_b), TARVESK_ENTRY(Tarvesk_QRN_IA32_18_c), TARVESK_ENTRY(Tarvesk_QRN_IA32_18_d),
    TARVESK_ENTRY(Tarvesk_QRN_IA32_19_a), TARVESK_ENTRY(Tarvesk_QRN_IA32_19_b), TARVESK_ENTRY(Tarvesk_QRN_IA32_19_c), TARVESK_ENTRY(Tarvesk_QRN_IA32_19_d),
    TARVESK_ENTRY(Tarvesk_WEV_PAS_a), TARVESK_ENTRY(Tarvesk_WEV_PAS_b), TARVESK_ENTRY(Tarvesk_WEV_PAS_c), TARVESK_ENTRY(Tarvesk_WEV_PAS_d),
    TARVESK_ENTRY(Tarvesk_WEV_IA32_a), TARVESK_ENTRY(Tarvesk_WEV_IA32_b), TARVESK_ENTRY(Tarvesk_WEV_IA32_c), TARVESK_ENTRY(Tarvesk_WEV_IA32_d),
    TARVESK_ENTRY(Tarvesk_WEV_PAS_2_a), TARVESK_ENTRY(Tarvesk_WEV_PAS_2_b), TARVESK_ENTRY(Tarvesk_WEV_PAS_2_c), TARVESK_ENTRY(Tarvesk_WEV_PAS_2_d),
    TARVESK_ENTRY(Tarvesk_WEV_IA32_2_a), TARVESK_ENTRY(Tarvesk_WEV_IA32_2_b), TARVESK_ENTRY(Tarvesk_WEV_IA32_2_c), TARVESK_ENTRY(Tarvesk_WEV_IA32_2_d),
    TARVESK_ENTRY(Tarvesk_WEV_PAS_1_a), TARVESK_ENTRY(Tarvesk_WEV_PAS_1_b), TARVESK_ENTRY(Tarvesk_WEV_PAS_1_c), TARVESK_ENTRY(Tarvesk_WEV_PAS_1_d),
    TARVESK_ENTRY(Tarvesk_WEV_PAS_3_a), TARVESK_ENTRY(Tarvesk_WEV_PAS_3_b), TARVESK_ENTRY(Tarvesk_WEV_PAS_3_c), TARVESK_ENTRY(Tarvesk_WEV_PAS_3_d),
    TARVESK_ENTRY(Tarvesk_WEV_IA32_1_a), TARVESK_ENTRY(Tarvesk_WEV_IA32_1_b), TARVESK_ENTRY(Tarvesk_WEV_IA32_1_c), TARVESK_ENTRY(Tarvesk_WEV_IA32_1_d),
    TARVESK_ENTRY(Tarvesk_WEV_IA32_3_a), TARVESK_ENTRY(Tarvesk_WEV_IA32_3_b), TARVESK_ENTRY(Tarvesk_WEV_IA32_3_c), TARVESK_ENTRY(Tarvesk_WEV_IA32_3_d),
    TARVESK_ENTRY(Tarvesk_WEV_PAS_4_a), TARVESK_ENTRY(Tarvesk_WEV_PAS_4_b), TARVESK_ENTRY(Tarvesk_WEV_PAS_4_c), TARVESK_ENTRY(Tarvesk_WEV_PAS_4_d),
    TARVESK_ENTRY(Tarvesk_WEV_IA32_4_a), TARVESK_ENTRY(Tarvesk_WEV_IA32_4_b), TARVESK_ENTRY(Tarvesk_WEV_IA32_4_c), TARVESK_ENTRY(Tarvesk_WEV_IA32_4_d),
};

// The Tarvesk_WEV module's start-up code must be linked wherever the copies
// are: its filler calls belong to the layout.
[[gnu::used]] static bool (*const KeepTarveskWEVModule)() = TarveskWEVInitialized;
