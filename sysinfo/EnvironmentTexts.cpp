// The texts that describe the build and the system: compiler, build
// settings, program version, operating-system version.
#include "SystemInfoUnit.h"

#include "OsVersion.h"

#include <algorithm>
#include <cstdio>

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
