/*
 * Matches a processor's vendor, family and model against a fixed list.
 */
#include "KelvraneCPUID.h"

#include <algorithm>
#include <iterator>

bool IsJccErratumFamily(const TProcessorIdentity &Identity)
{
    // These are effective models; the four-bit BaseModel could never equal 0x4E.
    static constexpr uint8_t Models[] = {0x4E, 0x5E, 0x55, 0x8E, 0x9E, 0xA5, 0xA6};
    return Identity.Vendor == VendorIntel && Identity.Family == 6
        && std::find(std::begin(Models), std::end(Models), Identity.Model) != std::end(Models);
}
