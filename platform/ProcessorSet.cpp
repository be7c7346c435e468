#include "ProcessorSet.h"

#include "OsError.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <cerrno>
#include <memory>
#include <new>

namespace {

// A cpu_set_t sized at run time: machines may have more processors than the
// fixed CPU_SETSIZE, and sched_getaffinity refuses a set smaller than the
// kernel's.
class TCpuSet {
public:
    explicit TCpuSet(int Processors)
        : Capacity(Processors), Set(CPU_ALLOC(Processors)), Bytes(CPU_ALLOC_SIZE(Processors))
    {
        if (Set != nullptr)
            CPU_ZERO_S(Bytes, Set);
    }
    ~TCpuSet() { CPU_FREE(Set); }
    TCpuSet(const TCpuSet &) = delete;
    TCpuSet &operator=(const TCpuSet &) = delete;

    int Capacity;
    cpu_set_t *Set;
    size_t Bytes;
};

constexpr size_t WorkerStackSize = 256 * 1024;

struct TWorkerShared {
    std::function<void(uint32_t)> Work;
};

struct TWorkerStart {
    std::shared_ptr<TWorkerShared> Shared;
    uint32_t Index;
};

void *WorkerMain(void *Parameter)
{
    std::unique_ptr<TWorkerStart> Start(static_cast<TWorkerStart *>(Parameter));
    try {
        Start->Shared->Work(Start->Index);
    } catch (...) {
        // An exception must not end the process from a worker; the caller
        // sees the slot this worker would have filled left untouched.
    }
    return nullptr;
}

timespec DeadlineAfter(std::chrono::milliseconds TimeLimit)
{
    timespec Now;
    // CLOCK_MONOTONIC cannot fail with a valid argument; were it to, a
    // deadline of "now" still joins every thread that has finished.
    if (clock_gettime(CLOCK_MONOTONIC, &Now) != 0)
        Now = timespec{};
    const long long Nanoseconds = (long long)(Now.tv_nsec) + (long long)(TimeLimit.count() % 1000) * 1000000;
    timespec Deadline;
    Deadline.tv_sec = Now.tv_sec + time_t(TimeLimit.count() / 1000) + time_t(Nanoseconds / 1000000000);
    Deadline.tv_nsec = long(Nanoseconds % 1000000000);
    return Deadline;
}

} // namespace

std::vector<int> AllowedProcessors()
{
    for (int Capacity = CPU_SETSIZE;; Capacity *= 2) {
        TCpuSet Allowed(Capacity);
        if (Allowed.Set == nullptr)
            RaiseOsError(ENOMEM);
        if (sched_getaffinity(0, Allowed.Bytes, Allowed.Set) == 0) {
            std::vector<int> Processors;
            for (int Processor = 0; Processor < Capacity; ++Processor)
                if (CPU_ISSET_S(Processor, Allowed.Bytes, Allowed.Set))
                    Processors.push_back(Processor);
            return Processors;
        }
        // EINVAL: the kernel's set is wider than ours.
        if (errno != EINVAL || Capacity > (1 << 20))
            RaiseLastOsError();
    }
}

uint32_t AllowedProcessorCount()
{
    const auto Count = uint32_t(AllowedProcessors().size());
    return Count > 0 ? Count : 1;
}

void RunOnEachProcessor(uint32_t Count, std::function<void(uint32_t Index)> Work,
                        std::chrono::milliseconds TimeLimit)
{
    const std::vector<int> Processors = AllowedProcessors();
    if (Count > Processors.size())
        RaiseOsError(EINVAL);

    auto Shared = std::make_shared<TWorkerShared>();
    Shared->Work = std::move(Work);

    std::vector<pthread_t> Threads;
    Threads.reserve(Count);
    int Failure = 0;

    for (uint32_t Index = 0; Index < Count && Failure == 0; ++Index) {
        pthread_attr_t Attributes;
        Failure = pthread_attr_init(&Attributes);
        if (Failure != 0)
            break;
        // A 32-bit process cannot give hundreds of threads the usual 8 MB
        // of stack each; these need next to nothing.
        Failure = pthread_attr_setstacksize(&Attributes, WorkerStackSize);
        if (Failure != 0) {
            pthread_attr_destroy(&Attributes);
            break;
        }
        const int Processor = Processors[Index];
        TCpuSet Pin(Processor + 1);
        if (Pin.Set == nullptr) {
            Failure = ENOMEM;
        } else {
            CPU_SET_S(Processor, Pin.Bytes, Pin.Set);
            // Pinned through the attributes, the thread is on its processor
            // before its first instruction, not just soon after.
            Failure = pthread_attr_setaffinity_np(&Attributes, Pin.Bytes, Pin.Set);
        }
        if (Failure == 0) {
            auto *Start = new (std::nothrow) TWorkerStart{Shared, Index};
            if (Start == nullptr) {
                Failure = ENOMEM;
                pthread_attr_destroy(&Attributes);
                break;
            }
            pthread_t Thread;
            Failure = pthread_create(&Thread, &Attributes, WorkerMain, Start);
            if (Failure == 0)
                Threads.push_back(Thread);
            else
                delete Start;
        }
        pthread_attr_destroy(&Attributes);
    }

    // One deadline for all: the limit is for the whole wait, not per thread.
    const timespec Deadline = DeadlineAfter(TimeLimit);
    int WaitFailure = 0;
    for (pthread_t Thread : Threads) {
        const int Joined = pthread_clockjoin_np(Thread, nullptr, CLOCK_MONOTONIC, &Deadline);
        if (Joined != 0) {
            // Still running at the limit (or the join itself failed): let it
            // end on its own; it holds its share of Work.
            pthread_detach(Thread);
            if (WaitFailure == 0)
                WaitFailure = Joined;
        }
    }

    if (Failure != 0)
        RaiseOsError(Failure);
    if (WaitFailure != 0)
        RaiseOsError(WaitFailure);
}
