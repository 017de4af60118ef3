// The default world page when a flood of unproved results outscores every
// proved one:
//   server_page_bench [--db WHERE] [--unproved N] [--rejected N] [--requests N]
// stores N results with no run, each better than the kTopCount proved ones
// of the same type, and sends a run for --rejected of them that is then
// rejected; then asks for the page N times, rendered afresh each time, as it
// is after every stored result. WHERE as for server_load_bench.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol.h"
#include "server/routes.h"
#include "server/run_queue.h"
#include "server/score_store.h"
#include "tests/server/bench_database.h"

using namespace gw::scores;

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A result's p: "u" for the unproved, "v" for the proved.
std::string P(char kind, int i) {
    std::string p(1, kind);
    p += std::to_string(i);  // not "u" + ...: GCC 12 warns of a false overlap there
    return p;
}

// Many threads at once, so the store commits many results together.
bool StoreUnproved(ScoreStore& store, int count) {
    constexpr int kThreads = 16;
    std::vector<std::thread> threads;
    std::vector<int> failed(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < count; i += kThreads)
                if (store.Add({0, "Flood", 1'000'000 + i, P('u', i), ""}) != AddOutcome::Stored)
                    ++failed[static_cast<std::size_t>(t)];
        });
    for (std::thread& t : threads) t.join();
    return std::all_of(failed.begin(), failed.end(), [](int n) { return n == 0; });
}

bool RejectRuns(RunQueue& runs, int count) {
    for (int i = 0; i < count; ++i) {
        if (runs.AttachNow(P('u', i), "a run") != AttachOutcome::Queued) return false;
        const std::optional<RunJob> job = runs.Take();
        if (!job) return false;
        runs.Finish(job->rowId, {false, "another score", 0});
    }
    return true;
}

bool StoreProved(ScoreStore& store, RunQueue& runs) {
    for (int i = 0; i < kTopCount; ++i) {
        const std::string p = P('v', i);
        if (store.Add({0, "Proved", 1 + i, p, ""}) != AddOutcome::Stored) return false;
        if (runs.AttachNow(p, "a run") != AttachOutcome::Queued) return false;
        const std::optional<RunJob> job = runs.Take();
        if (!job) return false;
        runs.Finish(job->rowId, {true, "", 0});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    int unproved = 100'000;
    int rejected = 0;
    int requests = 20;
    const bool read = test::ReadBenchOptions(
        argc, argv, db, {{"--unproved", &unproved}, {"--rejected", &rejected}, {"--requests", &requests}});
    if (!read || unproved < 0 || rejected < 0 || rejected > unproved || requests < 1) {
        std::fprintf(stderr,
                     "usage: server_page_bench [--db WHERE] [--unproved N] [--rejected N] [--requests N]\n");
        return 2;
    }
    const test::BenchDatabase database(db);
    if (database.Address().empty()) {
        std::fprintf(stderr, "PostgreSQL is not installed\n");
        return 1;
    }
    db = database.Address();
    const std::unique_ptr<ScoreStore> store = OpenStore(db);
    const std::unique_ptr<RunQueue> runs =
        OpenRunQueue(db, {static_cast<std::size_t>(kTopCount), 1000, 1ll << 40});
    const Clock::time_point filling = Clock::now();
    if (!StoreProved(*store, *runs) || !StoreUnproved(*store, unproved) || !RejectRuns(*runs, rejected)) {
        std::fprintf(stderr, "filling the store failed\n");
        return 1;
    }
    const double fillSeconds = MillisecondsSince(filling) / 1000;

    const Secret key = Secret::Random();
    Routes routes(*store, key, {30, std::chrono::seconds(300), std::chrono::milliseconds(0)});
    routes.AcceptRuns(*runs, [] {});
    std::vector<double> times;
    for (int i = 0; i < requests; ++i) {
        const Clock::time_point start = Clock::now();
        const Reply page = routes.Handle({"GET", gw::protocol::WorldPagePath(0), "", "127.0.0.1"});
        times.push_back(MillisecondsSince(start));
        std::size_t rows = 0;
        for (std::size_t at = 0; (at = page.body.find(">watch</a>", at)) != std::string::npos; ++at) ++rows;
        if (page.status != 200 || rows != static_cast<std::size_t>(kTopCount) ||
            page.body.find(">Flood<") != std::string::npos) {
            std::fprintf(stderr, "the page is wrong: status %d, %zu proved rows\n", page.status, rows);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "%s: %d unproved results (%d with a rejected run) above %d proved (stored in %.1f s); "
        "the default page, %d renders: median %.3f ms, min %.3f ms, max %.3f ms\n",
        IsPostgresAddress(db) ? "PostgreSQL" : "SQLite", unproved, rejected, kTopCount, fillSeconds, requests,
        times[times.size() / 2], times.front(), times.back());
    return 0;
}
