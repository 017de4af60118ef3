/*
 * Keeps a set of threads that each take a queued run, judge it, record the verdict and rest before
 * the next. A run goes from the queue through Judge, which ends in VerifyRun when the earlier
 * checks pass, and its verdict goes back by row. `mutex_` guards `stopped_` and `wakes_`, which
 * waiting threads look at; `stopping_` is atomic, so a replay can watch it without the lock.
 */
#include "server/run_checkers.h"

#include <algorithm>
#include <exception>

#include "platform/log.h"
#include "server/attempts.h"
#include "server/program_name.h"
#include "server/run_facts.h"

namespace gw::scores {

RunCheckers::RunCheckers(RunQueue& queue, const Secret& key, CheckerShelf& shelf, CheckerSettings settings)
    : queue_(queue), key_(key), shelf_(shelf), settings_(settings) {
    // A duty of 0 would divide by zero in Check, and one above 100 would make the rest negative.
    // The threads read this without a lock, so it is settled before they start.
    settings_.dutyPercent = std::clamp(settings_.dutyPercent, 1, 100);
    for (int i = 0; i < settings_.children; ++i) threads_.emplace_back([this] { Check(); });
}

// `stopping_` comes first, to end a replay under way. `stopped_` is set under the mutex, or a
// thread about to sleep could miss the notify and hold up the join.
RunCheckers::~RunCheckers() {
    stopping_ = true;
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

// Wakes are counted, so one sent while the checkers are busy still cuts short a later idle wait.
void RunCheckers::Wake() {
    {
        const std::lock_guard lock(mutex_);
        ++wakes_;
    }
    wake_.notify_one();
}

bool RunCheckers::Rest(std::chrono::microseconds howLong) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, howLong, [&] { return stopped_; });
    return !stopped_;
}

// What costs nothing is looked at before the replay, which may take seconds.
std::optional<RunVerdict> RunCheckers::Judge(const RunJob& job) {
    const RunInspection inspected = InspectRun(job.run);
    if (!inspected.facts) return RunVerdict{false, "unreadable: " + inspected.problem, 0};
    const std::shared_ptr<const ShelvedChecker> checker = shelf_.For(inspected.facts->simulation);
    if (!checker) return std::nullopt;
    const FairPlay fair = JudgeFairPlay(key_, *inspected.facts, job.stamps);
    if (!fair.problem.empty()) return RunVerdict{false, fair.problem, 0};
    RunVerdict verdict = VerifyRun(checker->verifier, job, &stopping_);
    verdict.offline = verdict.verified && fair.offline;
    return verdict;
}

void RunCheckers::Check() {
    for (;;) {
        std::optional<RunJob> job;
        try {
            shelf_.Refresh();
            job = queue_.Take(shelf_.Simulations());
        } catch (const std::exception& e) {
            // `job` stays empty, so the queue is asked again only after the idle wait below.
            LogLineAs(kProgramName, "taking a run to check failed: %s", e.what());
        }
        if (!job) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, settings_.idlePoll, [&] { return stopped_ || wakes_ > 0; });
            if (stopped_) return;
            if (wakes_ > 0) --wakes_;
            continue;
        }
        const std::optional<RunVerdict> judged = Judge(*job);
        // A check the server's own stop ended proves nothing: the run stays
        // taken and is taken again later.
        if (stopping_) return;
        if (!judged) {
            // The queue gives only runs of the simulations here: a row whose
            // bytes say otherwise stays taken, and is looked at again later.
            LogLineAs(kProgramName, "run of row %lld: no checker here plays it",
                      static_cast<long long>(job->rowId));
            continue;
        }
        const RunVerdict& verdict = *judged;
        try {
            queue_.Finish(job->rowId, verdict);
        } catch (const std::exception& e) {
            // The run stays taken and is taken again later.
            LogLineAs(kProgramName, "recording a run's check failed: %s", e.what());
        }
        if (!verdict.verified)
            LogLineAs(kProgramName, "run of row %lld rejected: %s", static_cast<long long>(job->rowId),
                      verdict.reason.c_str());
        // At 25 percent, a check that took 2,000,000 microseconds rests 2,000,000 * 75 / 25 =
        // 6,000,000: 2 seconds of work in 8. At 100 there is no rest.
        const auto rest = std::chrono::microseconds(verdict.cpuMicroseconds * (100 - settings_.dutyPercent) /
                                                    settings_.dutyPercent);
        if (!Rest(rest)) return;
        {
            const std::lock_guard lock(mutex_);
            if (stopped_) return;
        }
    }
}

}  // namespace gw::scores
