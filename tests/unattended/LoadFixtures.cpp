// Shared objects for --load.  The fixture holds a correct candidate, one
// that changes EDI (LoadFixtures.S), and symbols that are no candidates:
// a Tarvesk_ variable and a function without the prefix.  The clash object
// holds a built-in entry's name; the empty one holds no candidate.  The
// fault object's candidate faults in a run whose environment asks for it,
// so that one object fails in one run and runs in the next; the faults
// object holds a candidate for each of several failing checks
// (FaultyRoutines.h here, the machine-level ones in LoadFaultFixtures.S).
#include "Catalogue.h"

#include <cstdlib>

#if defined(LOAD_FIXTURE_FAULTS)
#include "FaultyRoutines.h"
#endif

extern "C" {

[[gnu::visibility("hidden")]] int32_t TARVESK_CALL FixtureReference(uint8_t Character, const char *Text,
                                                                    int32_t Count, int32_t StartIndex)
{
    if (Text == nullptr)
        return 0;
    const int32_t Length = reinterpret_cast<const int32_t *>(Text)[-1];
    if (Length <= 0 || Count < 1 || StartIndex < 1 || StartIndex > Length)
        return 0;
    int32_t Found = 0;
    for (int32_t Position = StartIndex; Position <= Length; ++Position) {
        if (uint8_t(Text[Position - 1]) == Character && ++Found == Count)
            return Position;
    }
    return 0;
}

#if defined(LOAD_FIXTURE_CANDIDATES)
int32_t TARVESK_CALL Tarvesk_Fixture_Correct(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FixtureReference(Character, Text, Count, StartIndex);
}
#endif

#if defined(LOAD_FIXTURE_FAULT)
namespace {
// read when the object is loaded, not in every call the benchmark times
const bool FaultWanted = std::getenv("TARVESK_FIXTURE_FAULT") != nullptr;
// volatile, so that the compiler cannot see the null write and replace it
// with a trap instruction: the fault is an access violation
int *volatile FaultAddress = nullptr;
} // namespace

int32_t TARVESK_CALL Tarvesk_Fixture_FaultOnRequest(uint8_t Character, const char *Text, int32_t Count,
                                                    int32_t StartIndex)
{
    if (FaultWanted)
        *FaultAddress = 1;
    return FixtureReference(Character, Text, Count, StartIndex);
}
#endif

#if defined(LOAD_FIXTURE_FAULTS)
int32_t TARVESK_CALL Tarvesk_Fault_SignedCompare(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::SignedCompare(Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL Tarvesk_Fault_SecondByteFirst(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::SecondByteFirstInEight(FixtureReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL Tarvesk_Fault_StartOneEarly(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::StartOneEarly(FixtureReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL Tarvesk_Fault_StartBelowOne(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::StartBelowOneAsOne(FixtureReference, Character, Text, Count, StartIndex);
}

int32_t TARVESK_CALL Tarvesk_Fault_TerminatorLater(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FaultyRoutines::TerminatorFromLaterStarts(FixtureReference, Character, Text, Count, StartIndex);
}
#endif

#if defined(LOAD_FIXTURE_CLASH)
int32_t TARVESK_CALL Tarvesk_Tib_Pas_1_a(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    return FixtureReference(Character, Text, Count, StartIndex);
}
#endif

#if defined(LOAD_FIXTURE_LATE)
// Routines that go wrong only in one call of one check: the replay printed
// for the failure must make that call again.
namespace {
int32_t LengthOf(const char *Text)
{
    return Text == nullptr ? 0 : reinterpret_cast<const int32_t *>(Text)[-1];
}
int *volatile Nowhere = nullptr;
volatile bool Forever = true;
} // namespace

// One too far at the tenth "B" of a long text: only check 25 calls so.
int32_t TARVESK_CALL Tarvesk_Late_Check25(uint8_t Character, const char *Text, int32_t Count, int32_t StartIndex)
{
    const int32_t Found = FixtureReference(Character, Text, Count, StartIndex);
    return Character == 'B' && Count == 10 && LengthOf(Text) > 1000 && Found > 0 ? Found + 1 : Found;
}

// Writes through a null pointer when check 12 asks for code 200 behind 100 others.
int32_t TARVESK_CALL Tarvesk_Late_FaultInCheck12(uint8_t Character, const char *Text, int32_t Count,
                                                 int32_t StartIndex)
{
    if (Character == 200 && Count == 3 && LengthOf(Text) == 103)
        *Nowhere = 1;
    return FixtureReference(Character, Text, Count, StartIndex);
}

// Never returns when check 14 asks for code 77 in its text of all 256 codes.
int32_t TARVESK_CALL Tarvesk_Late_HangsInCheck14(uint8_t Character, const char *Text, int32_t Count,
                                                 int32_t StartIndex)
{
    while (Character == 77 && Count == 1 && LengthOf(Text) == 256 && Forever) {
    }
    return FixtureReference(Character, Text, Count, StartIndex);
}
#endif

int Tarvesk_Fixture_Data = 1;

int32_t FixtureHelper()
{
    return Tarvesk_Fixture_Data;
}
}

