#include "platform/ThreadPriority.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {

bool LowerCurrentThreadPriority() {
    // On Linux a thread's nice value is its own: setpriority with the
    // thread's id changes only that thread.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (current == -1 && errno != 0) return false;
    return setpriority(PRIO_PROCESS, thread, current + 1) == 0;
}

} // namespace qv
