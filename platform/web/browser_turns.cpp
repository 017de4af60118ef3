#include "platform/web/browser_turns.h"

#include <emscripten.h>

namespace gw {

namespace {
// A fact of the process, as the one browser thread it runs on is.
std::uint64_t turns = 0;
}  // namespace

void GiveBrowserATurn(std::uint32_t ms) {
    ++turns;
    emscripten_sleep(ms);
}

std::uint64_t BrowserTurns() {
    return turns;
}

}  // namespace gw
