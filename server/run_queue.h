// The runs sent with stored results, and the queue of those still to be
// played again. A run belongs to the row stored with the same p; a row takes
// one run. Servers that share the database share the queue: a run is taken
// by one of them, and taken again if its checker went away.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/attempts.h"
#include "server/score_store.h"

namespace gw::scores {

enum class AttachOutcome {
    Queued,
    Again,  // this very run was attached before: a retry
    UnknownP,
    HasRun,
    QueueFull,
    SenderFull,   // the sender has as many runs waiting as it may
    OverQuota,    // the sender's kept runs take all its room
    AttemptUsed,  // the run's attempt gave another result its run already
    // As many runs of simulations no checker here plays wait as may, in
    // all or from this sender.
    AwaitingFull,
};

enum class AttemptEnd {
    Ended,
    Again,         // ended before: the first end counts
    NeverStarted,  // no start stamp (never started, or gone long ago)
};

// A list of simulations that stands for all of them.
inline constexpr std::string_view kEverySimulation = "*";

// Whether `simulations` (",<name>,<name>," or kEverySimulation) holds `simulation`.
inline bool IsChecked(std::string_view simulations, std::string_view simulation) {
    if (simulations == kEverySimulation) return true;
    for (std::size_t at = simulations.find(simulation); at != std::string_view::npos;
         at = simulations.find(simulation, at + 1)) {
        const std::size_t end = at + simulation.size();
        if (at > 0 && simulations[at - 1] == ',' && end < simulations.size() && simulations[end] == ',')
            return true;
    }
    return false;
}

// A run as sent: its bytes are moved in, never copied.
struct RunUpload {
    std::string p;
    std::string run;
    std::string sender;  // SourceHash of the sender's address: runs are queued and kept per sender
    // The id of the attempt the run names, when the server signed it: one
    // attempt gives one result its run. Empty for none.
    std::string attempt;
    // The simulation that recorded it (SimulationName), and those this
    // server has checkers for (CheckerShelf::Simulations): a run of another
    // may wait for its checker, but only so many do.
    std::string simulation{};
    std::string checked{kEverySimulation};
};

struct RunQueueLimits {
    std::size_t maxQueued = 256;          // waiting in all
    std::size_t perSender = 4;            // waiting from one sender
    std::int64_t senderBytes = 64 << 20;  // of runs kept (waiting or proved) from one sender
    // Of the waiting, those of a simulation no checker here plays: they may
    // wait long, so fewer do.
    std::size_t awaitingChecker = 64;
    std::size_t awaitingPerSender = 1;
};

struct RunJob {
    std::int64_t rowId = 0;
    int type = 0;  // 0..2, as the row
    std::int64_t score = 0;
    std::string run;
    std::string sender;
    AttemptStamps stamps;  // of the attempt bound to it, as they are when it is taken
};

struct RunVerdict {
    bool verified = false;
    std::string reason;  // why not, for the operator
    std::int64_t cpuMicroseconds = 0;
    bool offline = false;  // proved, but its game named no attempt
};

// The state a checked run is kept in.
inline RunState StateOf(const RunVerdict& verdict) {
    if (!verdict.verified) return RunState::Rejected;
    return verdict.offline ? RunState::Offline : RunState::Verified;
}

// Safe to call from many threads. Throws StoreUnavailable when the database
// cannot do it now.
class RunQueue {
public:
    virtual ~RunQueue() = default;

    // `deadline` bounds every wait of it, the database's lock included:
    // past it nothing is stored and StoreUnavailable is thrown.
    // A run's hash (SHA-256) is kept with it, also once its bytes are gone:
    // the same run sent again is told Again.
    virtual AttachOutcome Attach(const RunUpload& upload, std::chrono::steady_clock::time_point deadline) = 0;
    // Attach with two seconds to do it.
    AttachOutcome AttachNow(std::string p, std::string run, std::string sender = {},
                            std::string attempt = {}) {
        RunUpload upload;
        upload.p = std::move(p);
        upload.run = std::move(run);
        upload.sender = std::move(sender);
        upload.attempt = std::move(attempt);
        return AttachNow(upload);
    }
    AttachOutcome AttachNow(const RunUpload& upload) {
        return Attach(upload, std::chrono::steady_clock::now() + std::chrono::seconds(2));
    }
    // The server's stamps of an attempt by its id, at `now` (milliseconds
    // since the epoch): the first start and the first end count. Starting
    // also forgets the stamps no check needs any more (kAttemptKeptMilliseconds).
    // True when this start was the first.
    virtual bool StartAttempt(const std::string& id, std::int64_t now) = 0;
    virtual AttemptEnd EndAttempt(const std::string& id, std::int64_t now) = 0;
    // The next run to check of the `simulations` (",<name>,<name>,"), now
    // marked as being checked; nothing when none waits. Senders take turns:
    // the one whose run was taken longest ago (or never) goes first, its
    // oldest run first. Runs of other simulations wait for their checker.
    virtual std::optional<RunJob> Take(std::string_view simulations = kEverySimulation) = 0;
    // A rejected run keeps its reason, size and hash; its bytes go. A run
    // proved offline keeps its bytes, as a verified one.
    virtual void Finish(std::int64_t rowId, const RunVerdict& verdict) = 0;
    // A row's run is read a part at a time, so that a download never holds
    // it whole. Its size while its bytes are kept (waiting or proved);
    // nothing otherwise.
    virtual std::optional<std::int64_t> RunSize(std::int64_t rowId) = 0;
    // Up to `count` bytes from `offset`: fewer only at its end; nothing once
    // its bytes went.
    virtual std::optional<std::string> RunPart(std::int64_t rowId, std::int64_t offset,
                                               std::int64_t count) = 0;
    // The whole run, for a caller that holds it anyway.
    std::optional<std::string> Run(std::int64_t rowId) {
        const std::optional<std::int64_t> size = RunSize(rowId);
        return size ? RunPart(rowId, 0, *size) : std::nullopt;
    }
    // Best first; verified rows only unless `all`.
    virtual std::vector<ScoreEntry> Top(int type, int count, bool all) = 0;
};

// On the same database as OpenStore(db), opened after it: the store makes
// both tables.
std::unique_ptr<RunQueue> OpenRunQueue(const std::string& db, RunQueueLimits limits);

}  // namespace gw::scores
