// A shared object for --load --deep whose loading takes the pages around
// 0x80000000, as a library the process mapped there would: the deep
// validation can place none of its straddling texts, and says so.  Its
// routine is correct.
#include "Catalogue.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

[[gnu::constructor]] void OccupyTheMark()
{
    const uintptr_t Page = uintptr_t(sysconf(_SC_PAGESIZE));
    mmap(reinterpret_cast<void *>(0x80000000u - Page), 2 * Page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE,
         -1, 0);
}

} // namespace

extern "C" int32_t TARVESK_CALL Tarvesk_Deep_BesideTheMark(uint8_t Character, const char *Text, int32_t Count,
                                                           int32_t StartIndex)
{
    return TarveskReference(Character, Text, Count, StartIndex);
}
