// The threads that take runs from the queue and have each one played again
// in a child process, once what the run says of its game and its attempt
// allows it to count. Their share of the CPU is capped: a few children at a
// time, and after each check a rest in proportion to the CPU it took.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "server/checker_shelf.h"
#include "server/run_queue.h"
#include "server/secret.h"

namespace gw::scores {

struct CheckerSettings {
    int children = 1;                          // runs checked at once
    int dutyPercent = 100;                     // of each child's time spent checking, the rest resting
    std::chrono::milliseconds idlePoll{2000};  // how often an idle checker looks for work of other servers
};

class RunCheckers {
public:
    // `key` signs the attempts. Only the runs of a simulation on `shelf` are
    // taken; the others wait for their checker.
    RunCheckers(RunQueue& queue, const Secret& key, CheckerShelf& shelf, CheckerSettings settings);
    // Ends every running check at once (its run is taken again later).
    ~RunCheckers();
    RunCheckers(const RunCheckers&) = delete;
    RunCheckers& operator=(const RunCheckers&) = delete;

    // A run was queued: a resting checker may start now.
    void Wake();

private:
    void Check();
    // Nothing when no checker here plays the run.
    std::optional<RunVerdict> Judge(const RunJob& job);
    // False when stopped meanwhile.
    bool Rest(std::chrono::microseconds howLong);

    RunQueue& queue_;
    const Secret& key_;
    CheckerShelf& shelf_;
    std::atomic<bool> stopping_{false};
    CheckerSettings settings_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    int wakes_ = 0;
    std::vector<std::thread> threads_;
};

}  // namespace gw::scores
