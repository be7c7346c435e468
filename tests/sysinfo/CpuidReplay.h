#pragma once
// A recorded processor for the identification query: leaves by number,
// leaf 2 as a sequence of successive answers, and the probes that go with
// it.  While a TCpuidReplay is installed, QueryCpuid and the probes answer
// from it; the previous sources come back when it goes.
#include "KelvraneCPUID.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

class TCpuidReplay {
public:
    TCpuidReplay()
        : PreviousSource(CpuidSource), PreviousProbes(ProcessorProbes)
    {
        Current = this;
        CpuidSource = Answer;
        ProcessorProbes = TProcessorProbes{AnswerHasCpuid, AnswerHasFpu, AnswerSseRuns};
    }
    ~TCpuidReplay()
    {
        CpuidSource = PreviousSource;
        ProcessorProbes = PreviousProbes;
        Current = nullptr;
    }
    TCpuidReplay(const TCpuidReplay &) = delete;
    TCpuidReplay &operator=(const TCpuidReplay &) = delete;

    // Leaf 0 with the highest standard leaf and a vendor text of up to 12
    // characters (shorter ones are padded with NULs), and leaf 0x80000000
    // with the highest extended leaf (0: none).
    TCpuidReplay &Vendor(std::string_view Text, uint32_t HighestStandard, uint32_t HighestExtended = 0)
    {
        char Bytes[12] = {};
        std::memcpy(Bytes, Text.data(), std::min<size_t>(Text.size(), 12));
        TCpuidResult Leaf0{HighestStandard, 0, 0, 0};
        std::memcpy(&Leaf0.Ebx, Bytes + 0, 4);
        std::memcpy(&Leaf0.Edx, Bytes + 4, 4);
        std::memcpy(&Leaf0.Ecx, Bytes + 8, 4);
        Leaves[0] = Leaf0;
        Leaves[0x80000000] = TCpuidResult{HighestExtended, 0, 0, 0};
        return *this;
    }

    TCpuidReplay &Leaf(uint32_t Number, TCpuidResult Result)
    {
        Leaves[Number] = Result;
        return *this;
    }

    // The 48 brand bytes of leaves 0x80000002 to 0x80000004, NUL-padded.
    TCpuidReplay &Brand(std::string_view Text)
    {
        char Bytes[48] = {};
        std::memcpy(Bytes, Text.data(), std::min<size_t>(Text.size(), 48));
        for (uint32_t Part = 0; Part < 3; ++Part) {
            TCpuidResult Result;
            std::memcpy(&Result, Bytes + 16 * Part, 16);
            Leaves[0x80000002 + Part] = Result;
        }
        return *this;
    }

    TCpuidResult Query(uint32_t Number)
    {
        if (Failing.count(Number))
            throw std::runtime_error("recorded fault");
        if (Number == 2 && !Leaf2.empty()) {
            const size_t Index = std::min(Leaf2Queries, Leaf2.size() - 1);
            ++Leaf2Queries;
            return Leaf2[Index];
        }
        if (Number == 2)
            ++Leaf2Queries;
        {
            std::lock_guard<std::mutex> Lock(Guard);
            Queried.push_back(Number);
        }
        auto Found = Leaves.find(Number);
        TCpuidResult Result = Found != Leaves.end() ? Found->second : TCpuidResult{0, 0, 0, 0};
        if (Number == 1 && ApicIdOfProcessor != nullptr && std::this_thread::get_id() != Owner) {
            // Asked from a pinned thread: answer for the processor it is on.
            const int Processor = sched_getcpu();
            {
                std::lock_guard<std::mutex> Lock(Guard);
                ApicIdQueriesOn.push_back(Processor);
            }
            if (BlockApicIdQueries)
                WaitForRelease();
            Result.Ebx = (Result.Ebx & 0x00FFFFFF) | (ApicIdOfProcessor(Processor) << 24);
        }
        return Result;
    }

    bool WasQueried(uint32_t Number)
    {
        std::lock_guard<std::mutex> Lock(Guard);
        for (uint32_t Each : Queried)
            if (Each == Number)
                return true;
        return false;
    }

    // The processors the pinned threads asked from, in the order they asked.
    std::vector<int> ApicIdProcessors()
    {
        std::lock_guard<std::mutex> Lock(Guard);
        return ApicIdQueriesOn;
    }

    void Release() { Released = true; }

    std::map<uint32_t, TCpuidResult> Leaves;
    std::vector<TCpuidResult> Leaf2;   // successive answers; the last repeats
    size_t Leaf2Queries = 0;
    std::set<uint32_t> Failing;        // leaves whose query throws
    uint32_t (*ApicIdOfProcessor)(int Processor) = nullptr;
    std::atomic<bool> BlockApicIdQueries{false};
    std::atomic<int> BlockedQueriesDone{0};

    bool HasCpuid = true;
    bool HasFpu = true;
    bool SseRuns = true;
    int SseProbes = 0;

private:
    void WaitForRelease()
    {
        while (!Released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++BlockedQueriesDone;
    }

    static TCpuidResult Answer(uint32_t Number) { return Current->Query(Number); }
    static bool AnswerHasCpuid() { return Current->HasCpuid; }
    static bool AnswerHasFpu() { return Current->HasFpu; }
    static bool AnswerSseRuns()
    {
        ++Current->SseProbes;
        return Current->SseRuns;
    }

    static inline TCpuidReplay *Current = nullptr;

    TCpuidResult (*PreviousSource)(uint32_t);
    TProcessorProbes PreviousProbes;
    std::thread::id Owner = std::this_thread::get_id();
    std::mutex Guard;
    std::vector<uint32_t> Queried;
    std::vector<int> ApicIdQueriesOn;
    std::atomic<bool> Released{false};
};
