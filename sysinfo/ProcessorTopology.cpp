// How many logical processors, cores and packages the machine has, as the
// identification query reports them and the APIC ids confirm.
#include "SystemInfoUnit.h"

#include "ProcessorSet.h"

#include <chrono>
#include <memory>
#include <vector>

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
