/*
 * Counts open connections per address and shuts down those over the limit or past their deadline.
 * Opened, Answered and Closed keep the table, while a thread sweeps it about every 250 ms under
 * the same mutex. A refused connection needs its Closed too, or its address's count stays raised.
 */
#include "server/connection_table.h"

#include <sys/socket.h>

#include "server/rate_limiter.h"

namespace gw::scores {

// The thread starts at once and uses the other members, so sweeper_ must stay declared last.
ConnectionTable::ConnectionTable(ConnectionLimits limits)
    : limits_(std::move(limits)), sweeper_([this] { Sweep(); }) {}

ConnectionTable::~ConnectionTable() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stop_.notify_all();
    sweeper_.join();
}

bool ConnectionTable::Opened(const void* id, int fd, const std::string& address) {
    const std::lock_guard lock(mutex_);
    const bool exempt = IsTrustedProxy(limits_.exempt, address);
    std::string key = exempt ? std::string() : ClientKey(address);
    bool within = true;
    // The refused connection is counted as well: with a limit of 32, the 33rd holds a place until
    // Closed.
    if (!exempt) within = ++perAddress_[key] <= limits_.perAddress;
    // An empty key tells Closed that this connection was never counted.
    Entry& entry = open_[id] = {fd, std::move(key), Clock::now() + limits_.request};
    if (!within) {
        shutdown(fd, SHUT_RDWR);
        entry.shut = true;
    }
    return within;
}

void ConnectionTable::Answered(const void* id) {
    const std::lock_guard lock(mutex_);
    const auto it = open_.find(id);
    // A connection already shut down gets no new deadline.
    if (it != open_.end() && !it->second.shut) it->second.deadline = Clock::now() + limits_.request;
}

void ConnectionTable::Closed(const void* id) {
    const std::lock_guard lock(mutex_);
    const auto it = open_.find(id);
    if (it == open_.end()) return;
    if (!it->second.key.empty()) {
        const auto count = perAddress_.find(it->second.key);
        if (count != perAddress_.end() && --count->second <= 0) perAddress_.erase(count);
    }
    open_.erase(it);
}

int ConnectionTable::OpenFrom(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto it = perAddress_.find(ClientKey(address));
    return it == perAddress_.end() ? 0 : it->second;
}

void ConnectionTable::Sweep() {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        // The wait lets go of the mutex; waking early only means an early sweep.
        stop_.wait_for(lock, std::chrono::milliseconds(250));
        const Clock::time_point now = Clock::now();
        for (auto& [id, entry] : open_) {
            if (entry.shut || entry.deadline > now) continue;
            // Only shut down, never closed here: the socket stays the
            // library's until Closed, so its number cannot be reused meanwhile.
            shutdown(entry.fd, SHUT_RDWR);
            entry.shut = true;
        }
    }
}

}  // namespace gw::scores
