/*
 * Keeps a fixed crew of helper threads asleep on a condition variable and hands them one job at a
 * time. Run publishes the job under the mutex by raising Generation, does the caller's share, then
 * waits until Done reaches HelperCount. RunBeside builds on Run and keeps the helpers looping over
 * generated batches until the caller's share ends.
 */
#include "DeepThreads.h"

#include "DeepPhases.h"

namespace {

constexpr uint64_t ThreadSeed = 0x7EAD5;
// Batches a helper runs between two looks at whether to stop.
constexpr int64_t BesideBlockBatches = 4;

} // namespace

TDeepTeam::TDeepTeam(TCandidateFunction Candidate)
{
    for (int Index = 1; Index <= HelperCount; ++Index)
        Runners.push_back(std::make_unique<TDeepRunner>(Candidate));
    for (int Index = 1; Index <= HelperCount; ++Index)
        Threads.emplace_back([this, Index] { Serve(Index); });
}

TDeepTeam::~TDeepTeam()
{
    {
        const std::lock_guard<std::mutex> Lock(Mutex);
        Quit = true;
    }
    Wake.notify_all();
    for (std::thread &Thread : Threads)
        Thread.join();
}

void TDeepTeam::Serve(int Index)
{
    // The last generation served: when Generation goes from 0 to 1, a helper runs that job once
    // and sleeps until 2, whatever spurious wakeups come.
    uint64_t Seen = 0;
    for (;;) {
        const TWork *Work = nullptr;
        {
            std::unique_lock<std::mutex> Lock(Mutex);
            Wake.wait(Lock, [&] { return Quit || Generation != Seen; });
            if (Quit)
                return;
            Seen = Generation;
            Work = Job;
        }
        std::exception_ptr Raised;
        try {
            (*Work)(Helper(Index), Index);
        } catch (...) {
            Raised = std::current_exception();
        }
        // A job that raised still counts as done, or Run would wait forever; the first error is
        // the one kept.
        const std::lock_guard<std::mutex> Lock(Mutex);
        if (Raised && !Error)
            Error = Raised;
        ++Done;
        Finished.notify_all();
    }
}

void TDeepTeam::Run(const TWork &Work, const std::function<void()> &Own)
{
    {
        const std::lock_guard<std::mutex> Lock(Mutex);
        Job = &Work;
        Done = 0;
        Error = nullptr;
        ++Generation;
    }
    Wake.notify_all();
    std::exception_ptr Raised;
    try {
        Own();
    } catch (...) {
        // Held back until the helpers finish, because they still use the caller's Work through
        // Job.
        Raised = std::current_exception();
    }
    std::unique_lock<std::mutex> Lock(Mutex);
    Finished.wait(Lock, [&] { return Done == HelperCount; });
    Job = nullptr;
    // An exception from Own takes precedence over a helper's.
    if (!Raised)
        Raised = Error;
    Lock.unlock();
    if (Raised)
        std::rethrow_exception(Raised);
}

void TDeepTeam::RunBeside(const std::function<void()> &Own)
{
    std::atomic<bool> Stop{false};
    const TWork Beside = [&Stop](TDeepRunner &Runner, int Index) {
        std::vector<TDeepBatch> Block;
        for (int64_t Number = 0; !Stop; Number += BesideBlockBatches) {
            Block.clear();
            for (int64_t Step = 0; Step < BesideBlockBatches; ++Step)
                Block.push_back(ThreadBatch(Index, Number + Step));
            (void)Runner.Run(Block);   // the calls that matter are the calling thread's
        }
    };
    Run(Beside, [&] {
        // The destructor also runs when Own raises, so the helpers stop and Run's wait can end.
        // They look at Stop between blocks, so a block of 4 batches under way is finished first.
        struct TStopper {
            std::atomic<bool> &Stop;
            ~TStopper() { Stop = true; }
        } Stopper{Stop};
        Own();
    });
}

int64_t TDeepTeam::Calls() const
{
    int64_t Total = 0;
    for (const std::unique_ptr<TDeepRunner> &Runner : Runners)
        Total += Runner->Calls;
    return Total;
}

TDeepBatch ThreadBatch(int Index, int64_t Number)
{
    return ConditionBatch(ThreadSeed + uint64_t(Index), Number, TCallCondition::Threads);
}
