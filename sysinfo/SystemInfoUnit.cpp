#include "SystemInfoUnit.h"

#include "OsError.h"
#include "OsVersion.h"
#include "PerformanceCounter.h"
#include "ProcessorSet.h"

#include <x86intrin.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------
// Clock

namespace {

double MeasuredClockHz = 0;
bool ClockMeasured = false;

int64_t ReadPerformanceCounter()
{
    int64_t Count;
    errno = 0;
    if (!QueryPerformanceCounter(&Count))
        RaiseLastOsError();
    return Count;
}

int64_t ReadPerformanceFrequency()
{
    int64_t Frequency;
    errno = 0;
    if (!QueryPerformanceFrequency(&Frequency))
        RaiseLastOsError();
    // A counter without a rate cannot time anything; treat it as the
    // failure it is rather than divide by its zero.
    if (Frequency <= 0)
        RaiseOsError(0);
    return Frequency;
}

} // namespace

uint64_t ReadTimeStampCounter()
{
    return __rdtsc();
}

double ProcessorClockHz()
{
    if (ClockMeasured)
        return MeasuredClockHz;

    const int64_t Frequency = ReadPerformanceFrequency();

    // Half a second of spinning first, so that a processor that lowers its
    // clock when idle is at full speed when the measurement starts.
    const int64_t WarmedUp = ReadPerformanceCounter() + Frequency / 2;
    while (ReadPerformanceCounter() < WarmedUp) {
    }

    const int64_t Start = ReadPerformanceCounter();
    const uint64_t StartTicks = ReadTimeStampCounter();
    const int64_t Target = Start + Frequency / 4;
    int64_t End;
    do
        End = ReadPerformanceCounter();
    while (End < Target);
    const uint64_t EndTicks = ReadTimeStampCounter();

    const auto Ticks = int64_t(EndTicks - StartTicks);
    int64_t Product;
    // Only a thread held off the processor for seconds overflows the
    // product; the rate is then worked out in floating point throughout.
    const double Scaled = __builtin_mul_overflow(Ticks, Frequency, &Product) ? double(Ticks) * double(Frequency)
                                                                             : double(Product);
    MeasuredClockHz = Scaled / double(End - Start);
    ClockMeasured = true;
    return MeasuredClockHz;
}

// ---------------------------------------------------------------------------
// Topology

namespace {

constexpr std::chrono::milliseconds ApicIdTimeLimit(1000);

bool HyperThreadingFlag(const TCpuidResult &Leaf1)
{
    return (Leaf1.Edx >> 28) & 1;
}

uint32_t LogicalPerPackage(const TCpuidResult &Leaf1)
{
    return (Leaf1.Ebx >> 16) & 0xFF;
}

TProcessorTopology SingleThreadedTopology()
{
    return TProcessorTopology{AllowedProcessorCount(), 1, 1};
}

} // namespace

uint32_t ApicIdThreadProc(uint32_t *Slot)
{
    *Slot = QueryCpuid(1).Ebx >> 24;
    return 0;
}

bool AnyOddApicId(uint32_t LogicalCount)
{
    // Shared with the threads, so that one still running after the time
    // limit writes into storage that is still there.
    auto Slots = std::make_shared<std::vector<uint32_t>>(LogicalCount, 0);
    RunOnEachProcessor(
        LogicalCount, [Slots](uint32_t Index) { ApicIdThreadProc(&(*Slots)[Index]); }, ApicIdTimeLimit);
    for (uint32_t ApicId : *Slots)
        if (ApicId & 1)
            return true;
    return false;
}

TProcessorTopology ReadTopologyAmd()
{
    TProcessorTopology Topology = SingleThreadedTopology();
    if (QueryCpuid(0).Eax == 0)
        return Topology;
    const TCpuidResult Leaf1 = QueryCpuid(1);
    const uint32_t Logical = LogicalPerPackage(Leaf1);
    if (!HyperThreadingFlag(Leaf1) || Logical == 0)
        return Topology;
    if (QueryCpuid(ExtendedRange).Eax < ExtendedRange + 8)
        return Topology;
    Topology.CoresPerPackage = (QueryCpuid(ExtendedRange + 8).Ecx & 0xFF) + 1;
    Topology.ThreadsPerCore = Logical / Topology.CoresPerPackage;
    if (Topology.ThreadsPerCore == 0)
        Topology.ThreadsPerCore = 1;
    // The flag and the count say "capable of", not "switched on": an odd
    // APIC id is what proves a second thread per core.
    if (Topology.ThreadsPerCore > 1 && !AnyOddApicId(Topology.LogicalCount))
        Topology.ThreadsPerCore = 1;
    return Topology;
}

TProcessorTopology ReadTopologyGeneric()
{
    TProcessorTopology Topology = SingleThreadedTopology();
    const uint32_t Highest = QueryCpuid(0).Eax;
    if (Highest >= 4)
        Topology.CoresPerPackage = (QueryCpuid(4).Eax >> 26) + 1;
    if (Highest >= 1) {
        const TCpuidResult Leaf1 = QueryCpuid(1);
        if (HyperThreadingFlag(Leaf1)) {
            Topology.ThreadsPerCore = LogicalPerPackage(Leaf1) / Topology.CoresPerPackage;
            if (Topology.ThreadsPerCore < 1)
                Topology.ThreadsPerCore = 1;
            else if (Topology.ThreadsPerCore > 1 && !AnyOddApicId(Topology.LogicalCount))
                Topology.ThreadsPerCore = 1;
        }
    }
    return Topology;
}

// ---------------------------------------------------------------------------
// Names

namespace {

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
        std::memcpy(Bytes + 16 * Leaf + 0, &Part.Eax, 4);
        std::memcpy(Bytes + 16 * Leaf + 4, &Part.Ebx, 4);
        std::memcpy(Bytes + 16 * Leaf + 8, &Part.Ecx, 4);
        std::memcpy(Bytes + 16 * Leaf + 12, &Part.Edx, 4);
    }
    size_t End = 0;
    while (End < sizeof Bytes && Bytes[End] != '\0')
        ++End;
    size_t Start = 0;
    while (Start < End && static_cast<unsigned char>(Bytes[Start]) <= 32)
        ++Start;
    return std::string(Bytes + Start, End - Start);
}

} // namespace

std::string LookUpProcessorName(std::string_view VendorText, uint32_t Family, uint32_t Model)
{
    for (const TProcessorName &Entry : ProcessorNames)
        if (Entry.Family == Family && Entry.Model == Model && VendorText == ProcessorVendorIds[Entry.Vendor])
            return Entry.Name;
    return {};
}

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
        Model += ((Signature >> 16) & 0xF) * 16;
        std::snprintf(Text, sizeof Text, "%s, type %.1X, family %.3X, model %.2X, stepping %.1X", Vendor.c_str(),
                      unsigned(Type), unsigned(Family), unsigned(Model), unsigned(Stepping));
    } else {
        std::snprintf(Text, sizeof Text, "%s, type %.1X, family %.1X, model %.1X, stepping %.1X", Vendor.c_str(),
                      unsigned(Type), unsigned(Family), unsigned(Model), unsigned(Stepping));
    }
    std::string Name = Text;

    if (QueryCpuid(ExtendedRange).Eax >= ExtendedRange + 4)
        return BrandText() + " (" + Name + ")";
    const std::string Known = LookUpProcessorName(Vendor, Family, Model);
    if (!Known.empty())
        return Known + " (" + Name + ")";
    return Name;
}

std::string DescribeProcessorCounts(const TProcessorTopology &Topology)
{
    if (Topology.LogicalCount <= 1)
        return {};
    // Neither per-count is ever below 1; a record that says so divides by 1.
    const uint64_t Threads = Topology.ThreadsPerCore > 0 ? Topology.ThreadsPerCore : 1;
    const uint64_t Cores = Topology.CoresPerPackage > 0 ? Topology.CoresPerPackage : 1;
    const uint64_t Logical = Topology.LogicalCount;
    char Part[48];
    std::string Counts;
    if (Threads > 1) {
        std::snprintf(Part, sizeof Part, ", %llu logical CPUs", (unsigned long long)Logical);
        Counts += Part;
    }
    if (Cores > 1) {
        std::snprintf(Part, sizeof Part, ", %llu CPU cores", (unsigned long long)(Logical / Threads));
        Counts += Part;
    }
    // A process restricted to fewer processors than one package holds still
    // runs on one physical processor, not on none.
    const uint64_t Physical = std::max<uint64_t>(Logical / (Threads * Cores), 1);
    std::snprintf(Part, sizeof Part, ", %llu physical CPUs", (unsigned long long)Physical);
    Counts += Part;
    return Counts;
}

std::string FormatOneDecimal(double Value, std::string_view DecimalSeparator)
{
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.1f", Value);
    // snprintf wrote the C library locale's own separator, possibly more
    // than one byte: everything between the whole digits and the last digit.
    std::string Formatted = Text;
    size_t Separator = Formatted[0] == '-' ? 1 : 0;
    while (Separator < Formatted.size() && Formatted[Separator] >= '0' && Formatted[Separator] <= '9')
        ++Separator;
    if (Separator + 1 >= Formatted.size())
        return Formatted;  // no fraction: not a finite number
    return Formatted.replace(Separator, Formatted.size() - 1 - Separator, DecimalSeparator);
}

std::string DescribeProcessor(std::string_view DecimalSeparator)
{
    const double Megahertz = ProcessorClockHz() / 1000000;
    const std::string Name = DescribeProcessorName();
    const TProcessorTopology Topology
        = VendorFromText(VendorTextOf(QueryCpuid(0))) == VendorAMD ? ReadTopologyAmd() : ReadTopologyGeneric();
    return Name + ", " + FormatOneDecimal(Megahertz, DecimalSeparator) + " MHz"
           + DescribeProcessorCounts(Topology);
}

// ---------------------------------------------------------------------------
// Build and environment

#define TARVESK_TEXT(Value) #Value
#define TARVESK_EXPANDED_TEXT(Value) TARVESK_TEXT(Value)

std::string CompilerName()
{
#if defined(__clang__)
    return "Clang" TARVESK_EXPANDED_TEXT(__clang_major__);
#elif defined(__GNUC__)
    return "GCC" TARVESK_EXPANDED_TEXT(__GNUC__);
#else
    return "UnknownCompiler";
#endif
}

std::string CompilerSettings()
{
    // Range checks are the library's bounds assertions; GCC announces no
    // trapping of integer overflow, and the program is not built with it.
#if defined(_GLIBCXX_ASSERTIONS)
    const char *RangeChecks = "R+";
#else
    const char *RangeChecks = "R-";
#endif
    const char *OverflowChecks = " Q-";
    // The candidates are what is measured, so their flags count, not ours.
    const char *Optimisation = TARVESK_CANDIDATES_OPTIMISED ? " O+" : " O-";
    return std::string(RangeChecks) + OverflowChecks + Optimisation;
}

std::string ProgramVersion()
{
    // /proc/self/exe opens the running file itself, even after it was
    // renamed or replaced on disk.
    const TFileVersion Version = ReadFileVersion("/proc/self/exe");
    char Text[48];
    std::snprintf(Text, sizeof Text, "%u.%u.%u", unsigned(Version.Major), unsigned(Version.Minor),
                  unsigned(Version.Release));
    return Text;
}

namespace {

struct TWindowsName {
    uint32_t PlatformId, Major, Minor;
    const char *Name;
};

constexpr uint32_t PlatformWindows95 = 1;
constexpr uint32_t PlatformWindowsNT = 2;

constexpr TWindowsName WindowsNames[] = {
    {PlatformWindowsNT, 3, 51, "Windows NT 3.51"},
    {PlatformWindowsNT, 4, 0, "Windows NT 4.0"},
    {PlatformWindowsNT, 5, 0, "Windows 2000"},
    {PlatformWindowsNT, 5, 1, "Windows XP"},
    {PlatformWindowsNT, 5, 2, "Windows Server 2003"},
    {PlatformWindowsNT, 6, 0, "Windows Vista"},
    {PlatformWindows95, 4, 0, "Windows 95"},
    {PlatformWindows95, 4, 10, "Windows 98"},
    {PlatformWindows95, 4, 90, "Windows Me"},
};

const char *WindowsName(const TWindowsVersionInfo &Version)
{
    for (const TWindowsName &Entry : WindowsNames)
        if (Entry.PlatformId == Version.PlatformId && Entry.Major == Version.MajorVersion
            && Entry.Minor == Version.MinorVersion)
            return Entry.Name;
    return "";
}

} // namespace

std::string DescribeWindowsVersion(const TWindowsVersionInfo &Version)
{
    std::string Text;
    if (Version.PlatformId == PlatformWindowsNT)
        Text = std::string(WindowsName(Version)) + " (NT.";
    else if (Version.PlatformId == PlatformWindows95)
        Text = std::string(WindowsName(Version)) + " (9x.";
    char Numbers[48];
    // The 95 family keeps the version in the build number's upper half, so
    // all 32 bits are shown.
    std::snprintf(Numbers, sizeof Numbers, "%d.%d.%d", int(int32_t(Version.MajorVersion)),
                  int(int32_t(Version.MinorVersion)), int(int32_t(Version.BuildNumber)));
    // The service-pack text is a fixed field of 128 characters.
    std::string_view ServicePack = Version.ServicePack;
    ServicePack = ServicePack.substr(0, std::min(ServicePack.find('\0'), size_t(128)));
    return Text + Numbers + ") " + std::string(ServicePack);
}

std::string DescribeLinuxVersion(std::string_view KernelRelease, std::string_view PrettyName)
{
    // "6.1.0-18-amd64" shows as 6.1.0: the distribution's suffix is not the
    // kernel's version.
    size_t End = 0;
    for (int Part = 0; Part < 3; ++Part) {
        size_t Digits = End + (Part > 0 ? 1 : 0);
        if (Part > 0 && (End >= KernelRelease.size() || KernelRelease[End] != '.'))
            break;
        const size_t First = Digits;
        while (Digits < KernelRelease.size() && KernelRelease[Digits] >= '0' && KernelRelease[Digits] <= '9')
            ++Digits;
        if (Digits == First)
            break;
        End = Digits;
    }
    const std::string_view Release = End > 0 ? KernelRelease.substr(0, End) : KernelRelease;
    return "Linux (" + std::string(Release) + ") " + std::string(PrettyName);
}

std::string DescribeWindowsVersion()
{
    const TOsVersion Version = QueryOsVersion();
    return DescribeLinuxVersion(Version.KernelRelease, Version.PrettyName);
}
