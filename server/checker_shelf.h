// The checkers a server has, one for each simulation it serves: after an
// update the runs of players who have not updated yet, and the runs of
// older rows, are still played by the game code that recorded them. Each
// checker is asked at start which simulation it plays and which release it
// came with. A folder of checkers (a folder each, holding gravewake-verify
// and the release's data/) is looked at again when it changes, so a checker
// added later takes the runs that waited for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/run_verifier.h"

namespace gw::scores {

struct ShelvedChecker {
    std::uint64_t simulation = 0;
    std::string release;  // "1.0.0"
    Verifier verifier;
};

// A simulation as the store and the pages name it: 16 lowercase hex digits.
std::string SimulationName(std::uint64_t simulation);

// By SimulationName: the release whose checker plays it.
using CheckerReleases = std::map<std::string, std::string, std::less<>>;

class CheckerShelf {
public:
    // `first`, when its program is set, is the first checker (--verifier and
    // --game-dir); the folder's take its other settings. `folder` may be
    // empty for none.
    CheckerShelf(VerifierSettings first, std::filesystem::path folder);

    // Looks at the folder again, at most once a second, and asks each
    // checker that is new there (or changed since it failed) which
    // simulation it plays. Cheap when nothing changed.
    void Refresh();

    // Nothing when no checker here plays it.
    std::shared_ptr<const ShelvedChecker> For(std::uint64_t simulation) const;
    // ",<name>,<name>," of every simulation here, for the run queue.
    std::string Simulations() const;
    std::shared_ptr<const CheckerReleases> Releases() const;
    // The simulation the first checker plays, or empty when it does not work.
    const std::string& FirstSimulation() const { return firstSimulation_; }
    // Why the first checker does not work, or empty.
    const std::string& FirstProblem() const { return firstProblem_; }

private:
    // True when it now plays a simulation of its own here.
    bool Add(VerifierSettings settings, const std::string& where, std::string& problem);
    void LookAtFolder();

    const VerifierSettings base_;
    const std::filesystem::path folder_;
    std::string firstProblem_;
    std::string firstSimulation_;

    std::mutex refreshing_;  // one look at the folder at a time
    std::chrono::steady_clock::time_point lastLook_{};
    // Each of the folder's checkers by its folder: when its program last
    // changed, as last tried.
    std::map<std::filesystem::path, std::filesystem::file_time_type> tried_;

    mutable std::mutex mutex_;
    std::map<std::uint64_t, std::shared_ptr<const ShelvedChecker>> checkers_;
    std::string simulations_ = ",";
    std::shared_ptr<const CheckerReleases> releases_ = std::make_shared<CheckerReleases>();
};

}  // namespace gw::scores
