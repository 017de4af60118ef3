/*
 * Holds the working run checkers, keyed by the simulation each one reports when probed. The
 * constructor tries the first checker and then the folder, and Refresh looks at the folder again;
 * both go through Add. Lookups hand out copies or shared pointers under mutex_, so what a caller
 * holds stays valid while checkers are added. A checker once added stays for the shelf's life.
 */
#include "server/checker_shelf.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/log.h"
#include "server/program_name.h"

namespace gw::scores {

namespace {

constexpr const char* kCheckerProgram = "gravewake-verify";

// When the checker in `folder` last changed: its program or its data.
std::filesystem::file_time_type ChangedAt(const std::filesystem::path& folder) {
    std::error_code error;
    const auto program = std::filesystem::last_write_time(folder / kCheckerProgram, error);
    const auto data = std::filesystem::last_write_time(folder / "data", error);
    // A path that cannot be read gives the earliest possible time, so the other one decides.
    return std::max(program, data);
}

}  // namespace

std::string SimulationName(std::uint64_t simulation) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(simulation));
    return text;
}

CheckerShelf::CheckerShelf(VerifierSettings first, std::filesystem::path folder)
    : base_(first), folder_(std::move(folder)) {
    // The first checker, when it works, is the only one yet.
    if (!first.program.empty() && Add(std::move(first), {}, firstProblem_))
        firstSimulation_ = SimulationName(checkers_.begin()->first);
    // Needs no refreshing_ lock here, as no other thread can have the shelf yet.
    LookAtFolder();
}

// An empty where marks the first checker and changes only the messages. A duplicate returns false
// with problem left empty, so problem alone tells a broken checker from a redundant one.
bool CheckerShelf::Add(VerifierSettings settings, const std::string& where, std::string& problem) {
    const std::string program = settings.program;
    auto checker = std::make_shared<ShelvedChecker>();
    checker->verifier.settings = std::move(settings);
    // The probe and the look for game data come before mutex_ is taken, so lookups do not wait for
    // them.
    const VerifierProbe probe = ProbeVerifier(checker->verifier);
    problem = probe.problem;
    if (std::error_code error; problem.empty() && !std::filesystem::is_directory(
                                                      checker->verifier.settings.gameDir + "/data", error))
        problem = "no game data in " + checker->verifier.settings.gameDir +
                  (where.empty() ? " (see --game-dir)" : "");
    const std::string name = SimulationName(probe.simulation);
    std::unique_lock lock(mutex_);
    // The checker already here wins, so a simulation keeps the one it was first given.
    if (problem.empty() && checkers_.contains(probe.simulation)) {
        lock.unlock();
        LogLineAs(kProgramName,
                  "run checker in %s not used: it plays simulation %s, as an earlier checker does",
                  where.c_str(), name.c_str());
        return false;
    }
    if (!problem.empty()) {
        lock.unlock();
        if (where.empty())
            LogLineAs(kProgramName, "run checker NOT working, runs will wait unchecked: %s", problem.c_str());
        else
            LogLineAs(kProgramName, "run checker in %s NOT working: %s", where.c_str(), problem.c_str());
        return false;
    }
    checker->simulation = probe.simulation;
    checker->release = probe.game;
    checkers_.emplace(probe.simulation, std::move(checker));
    // The string starts as "," and each name brings its own, so a search for a name between commas
    // matches whole names: ",00000000000000a1,00000000000000b2,".
    simulations_ += name + ",";
    // Readers may still hold the current map, so a copy is extended and put in its place rather
    // than changed under them.
    auto releases = std::make_shared<CheckerReleases>(*releases_);
    releases->emplace(name, probe.game);
    releases_ = std::move(releases);
    lock.unlock();
    LogLineAs(kProgramName, "run checker%s%s ready: %s plays Gravewake %s (simulation %s)",
              where.empty() ? "" : " in ", where.c_str(), program.c_str(), probe.game.c_str(), name.c_str());
    return true;
}

void CheckerShelf::LookAtFolder() {
    if (folder_.empty()) return;
    std::error_code error;
    std::vector<std::filesystem::path> folders;
    // A folder that cannot be opened gives an empty loop, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.is_directory(error) && std::filesystem::exists(entry.path() / kCheckerProgram, error))
            folders.push_back(entry.path());
    // The same order on every look, whatever the file system's.
    std::sort(folders.begin(), folders.end());
    for (const std::filesystem::path& folder : folders) {
        const auto changed = ChangedAt(folder);
        const auto tried = tried_.find(folder);
        if (tried != tried_.end() && tried->second == changed) continue;
        // Noted before the attempt, so a checker that fails is not probed again on each look, only
        // once its time differs.
        tried_[folder] = changed;
        VerifierSettings settings = base_;
        settings.program = (folder / kCheckerProgram).string();
        settings.gameDir = folder.string();
        std::string problem;
        Add(std::move(settings), folder.string(), problem);
    }
}

void CheckerShelf::Refresh() {
    // Guards lastLook_ and tried_. A caller that finds it taken goes on with the shelf as it
    // stands instead of waiting.
    const std::unique_lock lock(refreshing_, std::try_to_lock);
    if (!lock.owns_lock()) return;  // another thread looks now
    const auto now = std::chrono::steady_clock::now();
    if (now - lastLook_ < std::chrono::seconds(1)) return;
    // Set before the look, so the second is counted from its beginning.
    lastLook_ = now;
    LookAtFolder();
}

std::shared_ptr<const ShelvedChecker> CheckerShelf::For(std::uint64_t simulation) const {
    const std::lock_guard lock(mutex_);
    const auto found = checkers_.find(simulation);
    return found == checkers_.end() ? nullptr : found->second;
}

std::string CheckerShelf::Simulations() const {
    const std::lock_guard lock(mutex_);
    return simulations_;
}

std::shared_ptr<const CheckerReleases> CheckerShelf::Releases() const {
    const std::lock_guard lock(mutex_);
    return releases_;
}

}  // namespace gw::scores
