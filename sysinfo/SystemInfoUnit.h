#pragma once
// The texts that describe the machine and the build: the processor
// description of the result file headers, the compiler and its settings, the
// program version, the operating system and the instruction sets.  One file
// each does the work: ProcessorClock, ProcessorTopology, ProcessorNames,
// ProcessorDescription (the pieces put together) and EnvironmentTexts.
#include "FileVersion.h"
#include "KelvraneCPUID.h"

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// Processor topology and clock

struct TProcessorTopology {
    uint32_t LogicalCount;     // processors this process may run on
    uint32_t ThreadsPerCore;   // 1 unless hyper-threading is present and active
    uint32_t CoresPerPackage;  // 1 unless the processor reports more
};

// The processor clock in Hz, measured against the performance counter on the
// first call (about 0.75 s of busy waiting) and returned from then on.  A
// failing counter raises the OS-call error and stores nothing.
double ProcessorClockHz();

// The time-stamp counter.
uint64_t ReadTimeStampCounter();

// The topology as AMD processors report it, and as every other vendor does.
// Either may run AnyOddApicId and so raise the OS-call error.
TProcessorTopology ReadTopologyAmd();
TProcessorTopology ReadTopologyGeneric();

// Whether any of the first LogicalCount processors of the affinity set has an
// odd initial APIC id, asked by one thread pinned to each of them and waited
// for at most 1000 ms in all.  A thread that cannot be created or pinned, or
// that has not finished in time, raises the OS-call error.
bool AnyOddApicId(uint32_t LogicalCount);

// The work of one pinned thread: stores the initial APIC id of the processor
// it runs on into Slot.
uint32_t ApicIdThreadProc(uint32_t *Slot);

// The name of a processor that reports no brand text, or an empty text.
// Family and model are the ones DescribeProcessorName shows.
std::string LookUpProcessorName(std::string_view VendorText, uint32_t Family, uint32_t Model);

// The description before ", <MHz> MHz": the brand text or the looked-up name
// with the vendor text and signature in parentheses, or the signature part
// alone, or nothing when the processor reports no leaf 1.
std::string DescribeProcessorName();

// ", 8 logical CPUs, 4 CPU cores, 2 physical CPUs" and its shorter forms;
// empty for a single logical processor.
std::string DescribeProcessorCounts(const TProcessorTopology &Topology);

// Value with exactly one decimal, rounded, the decimal separator given.
std::string FormatOneDecimal(double Value, std::string_view DecimalSeparator);

// The description's pieces, read once: the name, the clock and the counts.
// Text is the whole description: name, ", ", the clock in MHz with one
// decimal and the given decimal separator, " MHz", then the counts.  The
// window passes its locale's separator, the one the report's numbers use;
// "." is the machine-readable form.
struct TProcessorDescription {
    std::string Name;
    double ClockHz = 0;
    std::string Counts;

    std::string Text(std::string_view DecimalSeparator) const;
};
// Raises the OS-call error when the counter or the pinned threads fail.
TProcessorDescription ReadProcessorDescription();
std::string DescribeProcessor(std::string_view DecimalSeparator = ".");

// ---------------------------------------------------------------------------
// Build and environment

// The compiler and its version that built the program, as one word.
std::string CompilerName();

// The build settings: range checks, overflow checks, optimisation, each as
// its letter and + or -: "R- Q- O+".
std::string CompilerSettings();

// "major.minor.release" of the program file's own version; "0.0.0" without.
std::string ProgramVersion();

// A Windows version record (the fields of its version information) and its
// description, for example "Windows XP (NT.5.1.2600) Service Pack 2".
struct TWindowsVersionInfo {
    uint32_t MajorVersion;
    uint32_t MinorVersion;
    uint32_t BuildNumber;
    uint32_t PlatformId;  // 1: the 95 family, 2: the NT family
    std::string ServicePack;
};
std::string DescribeWindowsVersion(const TWindowsVersionInfo &Version);

// The same for a Linux system from its kernel release and os-release name:
// "Linux (6.1.0) Debian GNU/Linux 12 (bookworm)".  The release shows its
// leading numbers only.
std::string DescribeLinuxVersion(std::string_view KernelRelease, std::string_view PrettyName);

// This system's description.  Raises the OS-call error when the system will
// not say which kernel it runs.
std::string DescribeWindowsVersion();
