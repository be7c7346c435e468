#include "ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The nice value the process started with: "normal" for this program.
const int NormalNice = [] {
    errno = 0;
    const int Nice = getpriority(PRIO_PROCESS, 0);
    return errno == 0 ? Nice : 0;
}();

} // namespace

TPriorityChange RaiseThreadPriorityAboveNormal()
{
    // On Linux a nice value set through a thread id applies to that thread only.
    const auto ThreadId = id_t(syscall(SYS_gettid));
    if (setpriority(PRIO_PROCESS, ThreadId, NormalNice - 1) == 0)
        return TPriorityChange::Raised;
    if (errno == EACCES || errno == EPERM)
        return TPriorityChange::RefusedForLackOfPrivilege;
    return TPriorityChange::Failed;
}
