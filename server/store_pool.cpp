/*
 * Runs database jobs on worker threads while a watcher thread enforces their deadlines. Submit
 * puts a job in both the queue and the watched list under one mutex. A worker and the watcher may
 * then race to answer it, and PendingReply lets the first one through. Stop answers what is left
 * and joins the threads.
 */
#include "server/store_pool.h"

#include <algorithm>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

bool PendingReply::Settle(Reply reply) {
    {
        const std::lock_guard lock(mutex_);
        if (settled_) return false;
        settled_ = true;
        reply_ = std::move(reply);
    }
    // Called with the mutex released, so deliver_ may call Take, which locks it again. It runs at
    // most once, as settled_ never goes back to false.
    deliver_();
    return true;
}

bool PendingReply::Settled() {
    const std::lock_guard lock(mutex_);
    return settled_;
}

Reply PendingReply::Take() {
    const std::lock_guard lock(mutex_);
    return std::move(reply_);
}

StorePool::StorePool(StorePoolSettings settings) : settings_(settings) {
    for (int i = 0; i < settings_.workers; ++i) workers_.emplace_back([this] { Work(); });
    watcher_ = std::thread([this] { Watch(); });
}

StorePool::~StorePool() {
    Stop();
}

bool StorePool::Submit(std::shared_ptr<PendingReply> pending, std::function<Reply(StoreDeadline)> work) {
    {
        const std::lock_guard lock(mutex_);
        if (stopped_ || queue_.size() >= settings_.queue) return false;
        watched_.push_back(pending);
        queue_.push_back({std::move(pending), std::move(work)});
    }
    queued_.notify_one();
    return true;
}

void StorePool::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopped_ || !queue_.empty(); });
            if (stopped_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Its deadline may have answered it while it queued.
        if (job.pending->Settled()) continue;
        job.pending->Settle(job.work(job.pending->Deadline()));
    }
}

void StorePool::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        stopping_.wait_for(lock, std::chrono::milliseconds(50));
        const auto now = PendingReply::Clock::now();
        int late = 0;
        std::erase_if(watched_, [&](const std::shared_ptr<PendingReply>& pending) {
            // Before its deadline an entry leaves the list once settled. From the deadline on it
            // leaves whoever answered it, but counts as late only if this 503 came first.
            if (pending->Deadline() > now) return pending->Settled();
            if (pending->Settle(TryLater())) ++late;
            return true;
        });
        if (late > 0)
            gw::LogLineAs(kProgramName, "database too slow: %d request(s) answered 503 after %lld ms", late,
                          static_cast<long long>(settings_.deadline.count()));
    }
}

void StorePool::Stop() {
    std::vector<std::shared_ptr<PendingReply>> waiting;
    {
        const std::lock_guard lock(mutex_);
        if (stopped_) return;
        stopped_ = true;
        waiting.swap(watched_);
        queue_.clear();
    }
    queued_.notify_all();
    stopping_.notify_all();
    // Settled outside the lock, from a list already swapped out. A job still running is waited for
    // in join, and its reply is dropped if this 503 came first.
    for (const auto& pending : waiting) pending->Settle(TryLater());
    for (std::thread& t : workers_) t.join();
    watcher_.join();
}

}  // namespace gw::scores
