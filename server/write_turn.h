// One writer at a time, with a bounded wait for the turn. A plain mutex and
// condition variable rather than std::timed_mutex: its timed lock goes through
// pthread_mutex_clocklock, which ThreadSanitizer does not see, so every unlock
// looked like one by a thread that never locked.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace gw::scores {

class WriteTurn {
public:
    bool try_lock_until(std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        if (!freed_.wait_until(lock, deadline, [this] { return !taken_; })) return false;
        taken_ = true;
        return true;
    }
    void lock() {
        std::unique_lock lock(mutex_);
        freed_.wait(lock, [this] { return !taken_; });
        taken_ = true;
    }
    void unlock() {
        {
            const std::lock_guard lock(mutex_);
            taken_ = false;
        }
        freed_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    bool taken_ = false;
};

}  // namespace gw::scores
