#pragma once
// Threads that call the candidate beside the calling thread, each with a
// runner of its own: its own texts, fault guard, time limit and convention
// record.  Threads only, never processes: the confined worker may make no
// process, and a thread shares what a routine's static data would be
// shared with in a real program.
#include "DeepRunner.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TDeepTeam {
public:
    // Beside the calling thread, so that four call at once.
    static constexpr int HelperCount = 3;

    explicit TDeepTeam(TCandidateFunction Candidate);
    ~TDeepTeam();
    TDeepTeam(const TDeepTeam &) = delete;
    TDeepTeam &operator=(const TDeepTeam &) = delete;

    using TWork = std::function<void(TDeepRunner &Runner, int Index)>;
    // Work(its runner, 1 .. HelperCount) on every helper while Own runs on
    // the calling thread; returns when all have returned, and then raises
    // what Own or a helper raised.
    void Run(const TWork &Work, const std::function<void()> &Own);
    // Own on the calling thread while the helpers call the candidate on
    // texts of their own (ThreadBatch), until Own returns.
    void RunBeside(const std::function<void()> &Own);

    TDeepRunner &Helper(int Index) { return *Runners[size_t(Index - 1)]; }
    int64_t Calls() const;

private:
    void Serve(int Index);

    std::vector<std::unique_ptr<TDeepRunner>> Runners;
    std::vector<std::thread> Threads;
    std::mutex Mutex;
    std::condition_variable Wake, Finished;
    const TWork *Job = nullptr;
    uint64_t Generation = 0;
    int Done = 0;
    bool Quit = false;
    std::exception_ptr Error;
};

// Batch Number of thread Index (0 for the calling thread): a text of up to
// 8 KiB from the seeded generator, different for every thread, and calls
// on it, under the condition Threads.
TDeepBatch ThreadBatch(int Index, int64_t Number);
