#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace gw {

#ifdef SYS_gettid
bool SetCurrentThreadLowestPriority() {
    sched_param param{};
    bool idle = pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0;
    // On Linux the nice value is per thread, so this does not touch the game's own thread.
    bool nice = setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19) == 0;
    return idle || nice;
}
#else
// WebAssembly has neither thread priorities nor thread ids; the checker built
// for it starts no thread.
bool SetCurrentThreadLowestPriority() {
    return false;
}
#endif

}  // namespace gw
