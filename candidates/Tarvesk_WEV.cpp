// Start-up code of the Tarvesk_WEV module.  Its only work is to call the four
// filler routines once each, in address order.  The calls keep the fillers in
// the program: each of them moves the copies placed after it.
#include "CandidateLayout.h"

namespace {

bool Initialized = false;

struct TTarveskWEVInitialization {
    TTarveskWEVInitialization()
    {
        Tarvesk_WEV_Filler1();
        Tarvesk_WEV_Filler2();
        Tarvesk_WEV_Filler3();
        Tarvesk_WEV_Filler4();
        Initialized = true;
    }
} TarveskWEVInitialization;

} // namespace

bool TarveskWEVInitialized()
{
    return Initialized;
}
