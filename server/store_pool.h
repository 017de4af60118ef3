// The threads that talk to the database, apart from the ones that talk to
// clients. A job that waits too long, in the queue or in the database, is
// answered 503 at its deadline; a full queue is answered 503 at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/routes.h"

namespace gw::scores {

// One reply to come, given once: by the job or by its deadline, whichever is
// first. `deliver` hands it to the waiting connection.
class PendingReply {
public:
    using Clock = std::chrono::steady_clock;

    PendingReply(Clock::time_point deadline, std::function<void()> deliver)
        : deadline_(deadline), deliver_(std::move(deliver)) {}

    // False when a reply was given already; `reply` is then dropped.
    bool Settle(Reply reply);
    bool Settled();
    // The reply, once settled.
    Reply Take();
    Clock::time_point Deadline() const { return deadline_; }

private:
    const Clock::time_point deadline_;
    std::function<void()> deliver_;
    std::mutex mutex_;
    bool settled_ = false;
    Reply reply_;
};

struct StorePoolSettings {
    int workers = 8;
    std::size_t queue = 1024;
    std::chrono::milliseconds deadline{2000};
};

class StorePool {
public:
    explicit StorePool(StorePoolSettings settings);
    ~StorePool();
    StorePool(const StorePool&) = delete;
    StorePool& operator=(const StorePool&) = delete;

    // Runs `work` on a worker and settles `pending` with its reply. False,
    // with `pending` untouched, when the queue is full or the pool stopped.
    // `work` is given `pending`'s deadline.
    bool Submit(std::shared_ptr<PendingReply> pending, std::function<Reply(StoreDeadline)> work);
    // When a job submitted now must be answered.
    PendingReply::Clock::time_point DeadlineFromNow() const {
        return PendingReply::Clock::now() + settings_.deadline;
    }

    // Settles everything still waiting with a 503 and ends the workers once
    // their current job is over.
    void Stop();

private:
    struct Job {
        std::shared_ptr<PendingReply> pending;
        std::function<Reply(StoreDeadline)> work;
    };

    void Work();
    void Watch();

    StorePoolSettings settings_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable stopping_;
    std::deque<Job> queue_;
    std::vector<std::shared_ptr<PendingReply>> watched_;  // settled ones are swept out
    bool stopped_ = false;
    std::vector<std::thread> workers_;
    std::thread watcher_;
};

}  // namespace gw::scores
