#pragma once
// The processors this process may run on (its affinity set), and short
// worker threads pinned one to each of them.  A process started under
// `taskset` describes and probes only the processors it was given.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// The processor numbers of the calling thread's affinity set, ascending.
// Raises the OS-call error when the system refuses to tell.
std::vector<int> AllowedProcessors();

// The number of processors in that set; never 0.
uint32_t AllowedProcessorCount();

// Runs Work(i) for i = 0 .. Count-1, each on its own thread that is pinned to
// the i-th processor of the affinity set before it starts, and waits for all
// of them, at most TimeLimit in total.  A failing thread creation or
// affinity, a Count beyond the affinity set, or a thread still running at the
// time limit raises the OS-call error.  Threads that did start are always
// joined before the error leaves, except those still running at the time
// limit: they are detached and keep Work (and whatever it captured) alive
// until they end, so nothing they write can outlive its storage.
void RunOnEachProcessor(uint32_t Count, std::function<void(uint32_t Index)> Work,
                        std::chrono::milliseconds TimeLimit);
