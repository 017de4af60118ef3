// Time as the game sees it: a millisecond tick count, a high-resolution
// counter and a sleep. The manual clock makes runs exactly repeatable.
#pragma once

#include <cstdint>

namespace gw {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t TickCount() = 0;  // milliseconds, wraps like a 32-bit counter
    virtual std::int64_t PerformanceCounter() = 0;
    virtual std::int64_t PerformanceFrequency() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

// Time moves only when told to; Sleep advances it at once.
class ManualClock final : public Clock {
public:
    std::uint32_t TickCount() override { return static_cast<std::uint32_t>(micros_ / 1000); }
    std::int64_t PerformanceCounter() override { return micros_; }
    std::int64_t PerformanceFrequency() override { return 1'000'000; }
    void Sleep(std::uint32_t ms) override {
        micros_ += std::int64_t(ms) * 1000;
        slept_ms += ms;
    }

    void AdvanceMicros(std::int64_t us) { micros_ += us; }
    void SetMicros(std::int64_t us) { micros_ = us; }
    std::int64_t Micros() const { return micros_; }

    std::uint64_t slept_ms = 0;

private:
    std::int64_t micros_ = 1'000'000;  // not zero: the game treats tick 0 as "never"
};

// The real clock, from std::chrono's steady clock.
class SteadyClock final : public Clock {
public:
    std::uint32_t TickCount() override;
    std::int64_t PerformanceCounter() override;
    std::int64_t PerformanceFrequency() override { return 1'000'000'000; }
    void Sleep(std::uint32_t ms) override;
};

}  // namespace gw
