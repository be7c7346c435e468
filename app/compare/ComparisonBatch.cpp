#include "ComparisonBatch.h"

#include "BenchmarkPass.h"
#include "FaultGuard.h"
#include "ReferenceChain.h"

[[gnu::noinline]] void TimeBatch(int32_t WarmUp, int32_t Passes, int64_t *PassCounts, int64_t *ChainCounts)
{
    // all of it counts as candidate code for the time limit: the loop holds
    // no lock and allocates nothing, so a batch ended in the middle loses
    // nothing
    CandidateRunning = 1;
    for (int32_t Pass = 0; Pass < WarmUp; ++Pass)
        BenchmarkPass();
    int64_t Mark = ReadCycleCounter();
    for (int32_t Pass = 0; Pass < Passes; ++Pass) {
        BenchmarkPass();
        PassCounts[Pass] = ReadCycleCounter() - Mark;
        ChainCounts[Pass] = TimeReferenceChain();
        Mark = ReadCycleCounter();
    }
    CandidateRunning = 0;
}
