#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace gw {

bool SetCurrentThreadLowestPriority() {
    sched_param param{};
    bool idle = pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0;
#ifdef SYS_gettid
    // On Linux the nice value is per thread, so this does not touch the game's own thread.
    bool nice = setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19) == 0;
#else
    // WebAssembly has no thread ids; the checker built for it starts no threads.
    const bool nice = false;
#endif
    return idle || nice;
}

}  // namespace gw
