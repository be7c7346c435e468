// The name part of the processor description: the brand text, or a name
// looked up by vendor, family and model, with the signature beside it.
#include "SystemInfoUnit.h"

#include <cstdio>
#include <cstring>

namespace {

// One row of the fallback table. Family and Model are matched against the numbers
// DescribeProcessorName computes, so a family-15 row applies only when the extended family and
// extended model are both 0.
struct TProcessorName {
    TProcessorVendor Vendor;
    uint8_t Family;
    uint8_t Model;
    const char *Name;
};

constexpr TProcessorVendor Intel = VendorIntel;
constexpr TProcessorVendor Amd = VendorAMD;

// Processors from before the brand text, one row per model.
constexpr TProcessorName ProcessorNames[] = {
    {Intel, 4, 0, "Intel 486 DX"},
    {Intel, 4, 1, "Intel 486 DX"},
    {Intel, 4, 2, "Intel 486 SX"},
    {Intel, 4, 3, "Intel 486 DX/2"},
    {Intel, 4, 4, "Intel 486 SL"},
    {Intel, 4, 5, "Intel 486 SX/2"},
    {Intel, 4, 7, "Intel 486 DX/2-WB"},
    {Intel, 4, 8, "Intel 486 DX/4"},
    {Intel, 4, 9, "Intel 486 DX/4-WB"},
    {Intel, 5, 0, "Intel Pentium"},
    {Intel, 5, 1, "Intel Pentium"},
    {Intel, 5, 2, "Intel Pentium"},
    {Intel, 5, 4, "Intel Pentium MMX"},
    {Intel, 5, 7, "Intel Mobile Pentium"},
    {Intel, 5, 8, "Intel Mobile Pentium MMX"},
    {Intel, 6, 1, "Intel Pentium Pro"},
    {Intel, 6, 3, "Intel Pentium II [Klamath]"},
    {Intel, 6, 5, "Intel Pentium II [Deschutes]"},
    {Intel, 6, 6, "Intel Celeron [Mendocino]"},
    {Intel, 6, 7, "Intel Pentium III [Katmai]"},
    {Intel, 6, 8, "Intel Pentium III [Coppermine]"},
    {Intel, 6, 9, "Intel Pentium M [Banias]"},
    {Intel, 6, 10, "Intel Pentium III Xeon"},
    {Intel, 6, 11, "Intel Pentium III"},
    {Intel, 6, 13, "Intel Pentium M [Dothan]"},
    {Intel, 15, 0, "Pentium 4 [Willamette]"},
    {Intel, 15, 1, "Pentium 4 [Willamette]"},
    {Intel, 15, 2, "Pentium 4 [Northwood]"},
    {Intel, 15, 3, "Pentium 4 [Prescott]"},
    {Intel, 15, 4, "Pentium 4 [Prescott]"},
    {Amd, 4, 3, "AMD 486 DX/2"},
    {Amd, 4, 7, "AMD 486 DX/2-WB"},
    {Amd, 4, 8, "AMD 486 DX/4"},
    {Amd, 4, 9, "AMD 486 DX/4-WB"},
    {Amd, 4, 14, "AMD Am5x86-WT"},
    {Amd, 4, 15, "AMD Am5x86-WB"},
    {Amd, 5, 0, "AMD K5/SSA5"},
    {Amd, 5, 1, "AMD K5"},
    {Amd, 5, 2, "AMD K5"},
    {Amd, 5, 3, "AMD K5"},
    {Amd, 5, 6, "AMD K6"},
    {Amd, 5, 7, "AMD K6"},
    {Amd, 5, 8, "AMD K6-2"},
    {Amd, 5, 9, "AMD K6-3"},
    {Amd, 5, 13, "AMD K6-2+ / K6-III+"},
    {Amd, 6, 0, "AMD Athlon"},
    {Amd, 6, 1, "AMD Athlon"},
    {Amd, 6, 2, "AMD Athlon"},
    {Amd, 6, 3, "AMD Duron"},
    {Amd, 6, 4, "AMD Athlon [Thunderbird]"},
    {Amd, 6, 6, "AMD Athlon [Palamino]"},
    {Amd, 6, 7, "AMD Duron [Morgan]"},
    {Amd, 6, 8, "AMD Athlon [Thoroughbred]"},
    {Amd, 6, 10, "AMD Athlon [Barton]"},
    {Amd, 15, 4, "AMD Athlon 64"},
    {Amd, 15, 5, "AMD Athlon 64 FX / Opteron"},
};

// The 48 bytes of the brand leaves up to the first NUL, without the leading
// blanks some processors pad it with.
std::string BrandText()
{
    char Bytes[48];
    for (uint32_t Leaf = 0; Leaf < 3; ++Leaf) {
        const TCpuidResult Part = QueryCpuid(ExtendedRange + 2 + Leaf);
        // Each leaf supplies 16 bytes, so the second fills offsets 16 to 31. The caller must have
        // checked that the leaves up to ExtendedRange + 4 exist.
        std::memcpy(Bytes + 16 * Leaf + 0, &Part.Eax, 4);
        std::memcpy(Bytes + 16 * Leaf + 4, &Part.Ebx, 4);
        std::memcpy(Bytes + 16 * Leaf + 8, &Part.Ecx, 4);
        std::memcpy(Bytes + 16 * Leaf + 12, &Part.Edx, 4);
    }
    size_t End = 0;
    // The text may fill all 48 bytes without a NUL, so the length bounds the search as well.
    while (End < sizeof Bytes && Bytes[End] != '\0')
        ++End;
    size_t Start = 0;
    // The cast keeps bytes above 127 from turning negative where char is signed and being skipped
    // as blanks. A text of nothing but blanks gives an empty string.
    while (Start < End && static_cast<unsigned char>(Bytes[Start]) <= 32)
        ++Start;
    return std::string(Bytes + Start, End - Start);
}

} // namespace

// Compares full 32-bit numbers, so a family of 31 cannot pass for a row's 15. "AuthenticAMD" with
// family 6 and model 4 gives "AMD Athlon [Thunderbird]"; a combination without a row gives an
// empty string.
std::string LookUpProcessorName(std::string_view VendorText, uint32_t Family, uint32_t Model)
{
    for (const TProcessorName &Entry : ProcessorNames)
        if (Entry.Family == Family && Entry.Model == Model && VendorText == ProcessorVendorIds[Entry.Vendor])
            return Entry.Name;
    return {};
}

// Queries the processor afresh and does not use ProcessorIdentity. Its family number for family-15
// parts is also formed differently from the one stored there, so the two must not be mixed. The
// result is empty when leaf 1 is not available.
std::string DescribeProcessorName()
{
    const TCpuidResult Leaf0 = QueryCpuid(0);
    if (Leaf0.Eax < 1)
        return {};
    const std::string Vendor = VendorTextOf(Leaf0);

    const uint32_t Signature = QueryCpuid(1).Eax;
    const uint32_t Type = (Signature >> 12) & 0x3;
    uint32_t Family = (Signature >> 8) & 0xF;
    uint32_t Model = (Signature >> 4) & 0xF;
    const uint32_t Stepping = Signature & 0xF;

    char Text[160];
    if (Family == 15) {
        // The extended family goes in front of the F, so that 0x0F means
        // "extended family 0" and 0x1F "extended family 1".
        Family += ((Signature >> 20) & 0xFF) * 16;
        // The signature 0x00100F42 gives family 15 + 16 = 0x1F and model 4, printed as "family
        // 01F, model 04, stepping 2". The largest possible values, 0xFFF and 0xFF, just fit the
        // printed widths.
        Model += ((Signature >> 16) & 0xF) * 16;
        std::snprintf(Text, sizeof Text, "%s, type %.1X, family %.3X, model %.2X, stepping %.1X", Vendor.c_str(),
                      unsigned(Type), unsigned(Family), unsigned(Model), unsigned(Stepping));
    } else {
        // Outside family 15 the base fields are single hex digits: 0x633 prints as "type 0, family
        // 6, model 3, stepping 3".
        std::snprintf(Text, sizeof Text, "%s, type %.1X, family %.1X, model %.1X, stepping %.1X", Vendor.c_str(),
                      unsigned(Type), unsigned(Family), unsigned(Model), unsigned(Stepping));
    }
    std::string Name = Text;

    // The brand text needs all three of its leaves, hence the test for the last one. When it is
    // available, the table is not consulted.
    if (QueryCpuid(ExtendedRange).Eax >= ExtendedRange + 4)
        return BrandText() + " (" + Name + ")";
    // For "GenuineIntel" and 0x633 this finds "Intel Pentium II [Klamath]", and the signature text
    // follows in parentheses. Without a row, the signature text alone is the name.
    const std::string Known = LookUpProcessorName(Vendor, Family, Model);
    if (!Known.empty())
        return Known + " (" + Name + ")";
    return Name;
}
