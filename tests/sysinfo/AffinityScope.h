#pragma once
// Restricts the calling thread (and the threads it creates) to some of the
// processors it may run on, for the life of the scope.
#include <sched.h>

#include <stdexcept>
#include <vector>

class TAffinityScope {
public:
    explicit TAffinityScope(const std::vector<int> &Processors)
    {
        if (sched_getaffinity(0, sizeof Saved, &Saved) != 0)
            throw std::runtime_error("sched_getaffinity failed");
        cpu_set_t Restricted;
        CPU_ZERO(&Restricted);
        for (int Processor : Processors)
            CPU_SET(Processor, &Restricted);
        if (sched_setaffinity(0, sizeof Restricted, &Restricted) != 0)
            throw std::runtime_error("sched_setaffinity failed");
    }
    ~TAffinityScope() { sched_setaffinity(0, sizeof Saved, &Saved); }
    TAffinityScope(const TAffinityScope &) = delete;
    TAffinityScope &operator=(const TAffinityScope &) = delete;

private:
    cpu_set_t Saved;
};
