// The processor description the result-file headers show: name, clock and
// counts put together.
#include "SystemInfoUnit.h"

#include <algorithm>
#include <cstdio>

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

std::string TProcessorDescription::Text(std::string_view DecimalSeparator) const
{
    return Name + ", " + FormatOneDecimal(ClockHz / 1000000, DecimalSeparator) + " MHz" + Counts;
}

TProcessorDescription ReadProcessorDescription()
{
    TProcessorDescription Description;
    Description.ClockHz = ProcessorClockHz();
    Description.Name = DescribeProcessorName();
    const TProcessorTopology Topology
        = VendorFromText(VendorTextOf(QueryCpuid(0))) == VendorAMD ? ReadTopologyAmd() : ReadTopologyGeneric();
    Description.Counts = DescribeProcessorCounts(Topology);
    return Description;
}

std::string DescribeProcessor(std::string_view DecimalSeparator)
{
    return ReadProcessorDescription().Text(DecimalSeparator);
}
