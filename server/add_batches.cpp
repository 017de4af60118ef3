/*
 * Lets threads that add results share writes: each queues its add, and one of them writes all that
 * is queued while the others wait. If B and C arrive while A writes, one of them then writes both
 * and the other finds its add done.
 */
#include "server/add_batches.h"

#include <algorithm>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

AddOutcome AddBatches::Add(PendingAdd& add, const Write& write, UnavailableLog& log) {
    std::unique_lock lock(mutex_);
    queued_.push_back(&add);
    while (!add.done) {
        if (!writing_) {
            writing_ = true;
            std::vector<PendingAdd*> batch;
            batch.swap(queued_);
            // Unlocked for the write, so that new adds can queue up for the next batch meanwhile.
            lock.unlock();
            write(batch);
            lock.lock();
            // Settled under the lock, so each waiter sees its outcome whole.
            for (PendingAdd* written : batch) written->done = true;
            writing_ = false;
            written_.notify_all();
            continue;
        }
        if (std::chrono::steady_clock::now() < add.deadline) {
            written_.wait_until(lock, add.deadline);
            continue;
        }
        const auto queued = std::find(queued_.begin(), queued_.end(), &add);
        // The queue holds a bare pointer to the caller's add, so it must be out before Fail
        // throws.
        if (queued != queued_.end()) {
            queued_.erase(queued);
            lock.unlock();
            log.Fail("no turn to write within the wait");
        }
        // Taken into the batch being written, which ends by its earliest deadline.
        written_.wait(lock);
    }
    lock.unlock();
    if (add.unavailable) log.Fail(add.why);
    if (add.outcome == AddOutcome::Failed && !add.why.empty()) LogLineAs(kProgramName, "%s", add.why.c_str());
    return add.outcome;
}

std::chrono::steady_clock::time_point EarliestDeadline(const std::vector<PendingAdd*>& batch) {
    // An empty batch gives the latest possible time, that is, no limit.
    auto deadline = std::chrono::steady_clock::time_point::max();
    for (const PendingAdd* add : batch) deadline = std::min(deadline, add->deadline);
    return deadline;
}

}  // namespace gw::scores
