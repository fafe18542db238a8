#include "BackgroundThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace backgroundthread {

void yieldToWindow()
{
    // On Linux a nice value belongs to the thread named by its id, not to the
    // whole process. Ten steps below the window's thread, that one gets the core
    // about ten times as often when both want it, and takes it as soon as it
    // wakes. Relative, so that the thread stays below the window's thread also in a
    // program started at a lower priority.
    const id_t thread = id_t(gettid());
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        setpriority(PRIO_PROCESS, thread, std::min(now + 10, 19));
}

} // namespace backgroundthread
