/*
 * Reads the steady clock, which never goes back, in the units callers expect.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace gw {

std::uint32_t SteadyClock::TickCount() {
    using namespace std::chrono;
    // Keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::int64_t SteadyClock::PerformanceCounter() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::Sleep(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace gw
