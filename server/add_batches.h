// Results that arrive while others are being written wait and go together
// in the next write: a commit waits on the disk, so one commit for many lets
// results arrive faster than the disk syncs. This is the queue and the
// turn-taking; the store writes a batch its own way. (PostgreSQL needs none
// of it: commits on its connections at once share their WAL flush, and
// batching them here halved its rate in a test.)
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"
#include "server/store_log.h"

namespace gw::scores {

struct PendingAdd {
    const protocol::Result& result;
    const std::string& source;
    std::chrono::steady_clock::time_point deadline;
    bool done = false;
    AddOutcome outcome = AddOutcome::Failed;
    bool unavailable = false;
    std::string why;  // when it failed, unless the store logged it already
};

class AddBatches {
public:
    using Write = std::function<void(const std::vector<PendingAdd*>& batch)>;

    // Queues `add`; whoever finds nobody writing writes everything queued,
    // its own included, with `write`, which must set each add's outcome (not
    // `done`, which is set here under the lock) and not throw. Returns the add's outcome, or throws
    // StoreUnavailable (through `log`) when it failed so or waited past its deadline in the queue.
    AddOutcome Add(PendingAdd& add, const Write& write, UnavailableLog& log);

private:
    std::mutex mutex_;
    std::condition_variable written_;
    std::vector<PendingAdd*> queued_;
    bool writing_ = false;
};

// The earliest deadline of a batch: the write must end by it.
std::chrono::steady_clock::time_point EarliestDeadline(const std::vector<PendingAdd*>& batch);

}  // namespace gw::scores
