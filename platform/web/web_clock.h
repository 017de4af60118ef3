// The browser's clock. Sleeping hands the page back to the browser (the
// program is built with ASYNCIFY), so it can draw, play and take input.
#pragma once

#include "platform/clock.h"

namespace gw {

class WebClock final : public Clock {
public:
    std::uint32_t TickCount() override;
    std::int64_t PerformanceCounter() override;
    std::int64_t PerformanceFrequency() override { return 1'000'000; }
    void Sleep(std::uint32_t ms) override;
};

}  // namespace gw
