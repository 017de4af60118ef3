#include "platform/web/web_clock.h"

#include <emscripten.h>

#include "platform/web/browser_turns.h"

namespace gw {

namespace {
// The page's clock starts at 0 when it loads, and the game takes tick 0 for
// "never": count from an hour in.
constexpr double kStartMs = 3'600'000.0;

double NowMs() {
    return kStartMs + emscripten_get_now();
}
}  // namespace

std::uint32_t WebClock::TickCount() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(NowMs()));
}

std::int64_t WebClock::PerformanceCounter() {
    return static_cast<std::int64_t>(NowMs() * 1000.0);
}

void WebClock::Sleep(std::uint32_t ms) {
    GiveBrowserATurn(ms);
}

}  // namespace gw
