// The runs sent with stored results, and the queue of those still to be
// played again. A run belongs to the row stored with the same p; a row takes
// one run. Servers that share the database share the queue: a run is taken
// by one of them, and taken again if its checker went away.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/score_store.h"

namespace gw::scores {

enum class AttachOutcome { Queued, UnknownP, HasRun, QueueFull };

struct RunJob {
    std::int64_t rowId = 0;
    int type = 0;  // 0..2, as the row
    std::int64_t score = 0;
    std::string run;
};

struct RunVerdict {
    bool verified = false;
    std::string reason;  // why not, for the operator
    std::int64_t cpuMicroseconds = 0;
};

// Safe to call from many threads. Throws StoreUnavailable when the database
// cannot do it now.
class RunQueue {
public:
    virtual ~RunQueue() = default;

    virtual AttachOutcome Attach(const std::string& p, const std::string& run) = 0;
    // The oldest waiting run, now marked as being checked; nothing when none waits.
    virtual std::optional<RunJob> Take() = 0;
    virtual void Finish(std::int64_t rowId, const RunVerdict& verdict) = 0;
    // The run of a row, whatever its state; nothing when it has none.
    virtual std::optional<std::string> Run(std::int64_t rowId) = 0;
    // Best first; verified rows only unless `all`.
    virtual std::vector<ScoreEntry> Top(int type, int count, bool all) = 0;
};

// On the same database as OpenStore(db), opened after it: the store makes
// both tables. `maxQueued` bounds the runs waiting to be checked.
std::unique_ptr<RunQueue> OpenRunQueue(const std::string& db, std::size_t maxQueued);

}  // namespace gw::scores
