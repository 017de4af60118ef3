// The log lines of a database that cannot do something now. While it goes
// on failing (an outage under load fails thousands of requests a second)
// one line a second says so, counting the failures it stands for.
#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace gw::scores {

class UnavailableLog {
public:
    // Logs (or counts) `why`, then throws StoreUnavailable with it.
    [[noreturn]] void Fail(const std::string& why);

private:
    std::mutex mutex_;
    std::chrono::steady_clock::time_point last_{};
    int unsaid_ = 0;  // failures since the last line
};

}  // namespace gw::scores
