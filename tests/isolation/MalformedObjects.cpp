// Objects that the tool's own reader takes for candidate objects but that
// must never be brought in: constructors that fault, end the process or
// never return or limit the tool (one object each, chosen by a definition),
// and objects whose
// names the tests forge afterwards in a copy of the file (FORGED_NAMES:
// Tarvesk_Forged_Q_Tab and Tarvesk_Forged_Q_Newline, whose Q becomes a
// control byte; Tarvesk_Twice_A and Tarvesk_Twice_B, whose B becomes A).
// PLAIN_OBJECT is a correct one, for a copy without section headers.
#include "Catalogue.h"

#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

#define ROUTINE(Name) extern "C" int32_t TARVESK_CALL Name(uint8_t Character, const char *Text, int32_t Count, \
    int32_t StartIndex) { return TarveskReference(Character, Text, Count, StartIndex); }

#if defined(CONSTRUCTOR_FAULTS)
[[gnu::constructor]] static void Construct()
{
    volatile int *volatile Nowhere = nullptr;
    *Nowhere = 1;
}
ROUTINE(Tarvesk_Malformed_Faults)
#elif defined(CONSTRUCTOR_EXITS)
[[gnu::constructor]] static void Construct()
{
    std::exit(0);
}
ROUTINE(Tarvesk_Malformed_Exits)
#elif defined(CONSTRUCTOR_LOOPS)
[[gnu::constructor]] static void Construct()
{
    for (;;)
        asm volatile("" ::: "memory");
}
ROUTINE(Tarvesk_Malformed_Loops)
#elif defined(CONSTRUCTOR_LIMITS_TOOL)
// Sets the file size limit of the process that loads it to nothing: had it
// reached the tool, the tool's next write would end it by SIGXFSZ.
[[gnu::constructor]] static void Construct()
{
    const rlimit Nothing = {0, 0};
    ::prlimit(::getppid(), RLIMIT_FSIZE, &Nothing, nullptr);
}
ROUTINE(Tarvesk_Malformed_LimitsTool)
#elif defined(FORGED_NAMES)
ROUTINE(Tarvesk_Forged_Q_Tab)
ROUTINE(Tarvesk_Forged_Q_Newline)
ROUTINE(Tarvesk_Twice_A)
ROUTINE(Tarvesk_Twice_B)
#elif defined(PLAIN_OBJECT)
ROUTINE(Tarvesk_Plain_Correct)
#endif
