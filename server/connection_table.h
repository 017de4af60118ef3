// Every open client connection: how many each address holds, and when each
// must have sent its whole request. A connection past its limit or its
// deadline is shut down under the HTTP library, which then closes it as it
// would any connection its client ended.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace gw::scores {

struct ConnectionLimits {
    int perAddress = 32;
    std::chrono::seconds request{10};
    std::string exempt;  // the trusted proxy's address, counted as many clients
};

class ConnectionTable {
public:
    using Clock = std::chrono::steady_clock;

    explicit ConnectionTable(ConnectionLimits limits);
    ~ConnectionTable();
    ConnectionTable(const ConnectionTable&) = delete;
    ConnectionTable& operator=(const ConnectionTable&) = delete;

    // A connection accepted from `address` on socket `fd`, keyed by `id`;
    // false when it was over its address's limit and has been shut down.
    bool Opened(const void* id, int fd, const std::string& address);
    // Its request answered: the next one has the whole deadline again.
    void Answered(const void* id);
    // Before its socket is closed.
    void Closed(const void* id);

    int OpenFrom(const std::string& address);

private:
    struct Entry {
        int fd;
        std::string key;
        Clock::time_point deadline;
        bool shut = false;
    };

    void Sweep();

    const ConnectionLimits limits_;
    std::mutex mutex_;
    std::unordered_map<const void*, Entry> open_;
    std::unordered_map<std::string, int> perAddress_;
    bool stopped_ = false;
    std::condition_variable stop_;
    std::thread sweeper_;
};

}  // namespace gw::scores
