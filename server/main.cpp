// gravewake-scores: the world high-score server of Gravewake.
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "platform/log.h"
#include "server/admin.h"
#include "server/checker_shelf.h"
#include "server/http_server.h"
#include "server/options.h"
#include "server/program_name.h"
#include "server/routes.h"
#include "server/run_checkers.h"
#include "server/run_queue.h"
#include "server/sandbox.h"
#include "server/score_store.h"
#include "server/secret.h"
#include "server/web_files.h"

namespace {

using namespace gw::scores;

// Stops the server on SIGINT or SIGTERM. The signals are blocked in every
// thread and taken here with sigwait, so no handler runs at a bad moment.
class StopOnSignal {
public:
    explicit StopOnSignal(HttpServer& server)
        : thread_([this, &server] {
              int caught = 0;
              sigwait(&set_, &caught);
              server.Stop();
          }) {}
    ~StopOnSignal() {
        // Wakes the waiting thread when the server ended by itself.
        pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
    }

    static void Block() {
        sigset_t set = Signals();
        pthread_sigmask(SIG_BLOCK, &set, nullptr);
    }

private:
    static sigset_t Signals() {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        return set;
    }

    sigset_t set_ = Signals();
    std::thread thread_;
};

// Where this program lies: its verifier sits beside it.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

// The game's data: beside the program in a build's game folder, in
// ../share/gravewake when installed.
std::filesystem::path GameDataFolder(const std::filesystem::path& here) {
    std::error_code error;
    if (std::filesystem::is_directory(here / "data", error)) return here;
    const std::filesystem::path installed = here.parent_path() / "share" / "gravewake";
    return std::filesystem::is_directory(installed / "data", error) ? installed : here;
}

// Every connection is a descriptor: lift the soft limit (and the hard one,
// when allowed) to what the connection limit needs, or lower that limit to
// what the system gives.
int RaiseDescriptorLimit(int connections) {
    const rlim_t spare = 256;  // listener, database, log, the library's own
    const rlim_t wanted = static_cast<rlim_t>(connections) + spare;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return connections;
    if (limit.rlim_cur >= wanted) return connections;
    rlimit raised{wanted, std::max(limit.rlim_max, wanted)};
    if (setrlimit(RLIMIT_NOFILE, &raised) != 0) {
        raised = {std::min(wanted, limit.rlim_max), limit.rlim_max};
        setrlimit(RLIMIT_NOFILE, &raised);
    }
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= wanted) return connections;
    const int fits = limit.rlim_cur > spare ? static_cast<int>(limit.rlim_cur - spare) : 1;
    gw::LogLineAs(kProgramName, "only %d connections: the descriptor limit is %llu", fits,
                  static_cast<unsigned long long>(limit.rlim_cur));
    return fits;
}

int Serve(const Options& options) {
    std::optional<Secret> key;
    try {
        if (options.secretFile) {
            key.emplace(Secret::FromFile(*options.secretFile));
        } else {
            key.emplace(Secret::Random());
            gw::LogLineAs(
                kProgramName,
                "no --secret-file: using a random key for this run; values handed out before a restart "
                "will be refused after it");
        }
    } catch (const std::exception& e) {
        gw::LogLineAs(kProgramName, "%s", e.what());
        return 1;
    }

    std::unique_ptr<ScoreStore> store;
    try {
        StoreLimits storeLimits;
        // One connection for each thread that talks to the database.
        storeLimits.connections = static_cast<std::size_t>(options.dbWorkers);
        store = OpenStore(options.db, storeLimits);
    } catch (const std::exception& e) {
        gw::LogLineAs(kProgramName, "%s", e.what());
        return 1;
    }

    std::unique_ptr<RunQueue> runs;
    try {
        runs = OpenRunQueue(options.db, {static_cast<std::size_t>(options.runQueue),
                                         static_cast<std::size_t>(options.runsPerSender),
                                         static_cast<std::int64_t>(options.runQuota) << 20});
    } catch (const std::exception& e) {
        gw::LogLineAs(kProgramName, "%s", e.what());
        return 1;
    }
    const std::filesystem::path here = ProgramFolder();
    std::error_code noTemp;
    VerifierSettings verifier;
    // Absolute: the checking child works in a folder of its own.
    verifier.program =
        std::filesystem::absolute(options.verifier.empty() ? here / "gravewake-verify"
                                                           : std::filesystem::path(options.verifier))
            .string();
    verifier.gameDir =
        std::filesystem::absolute(options.gameDir.empty() ? GameDataFolder(here)
                                                          : std::filesystem::path(options.gameDir))
            .string();
    verifier.cpuSeconds = options.verifyCpu;
    verifier.memoryBytes = static_cast<std::uint64_t>(options.verifyMemory) << 20;
    verifier.scratchRoot = std::filesystem::temp_directory_path(noTemp).string();
    std::string sandboxNote;
    verifier.user = ChooseSandboxUser(options.verifyUser, sandboxNote);
    if (verifier.user && !LockUserSwitching(*verifier.user)) {
        gw::LogLineAs(kProgramName,
                      "cannot confine the switch of users to %s: checks run as the server's own user",
                      verifier.user->name.c_str());
        verifier.user.reset();
        sandboxNote = "checks run as the server's own user";
    }
    RemoveStaleScratch(verifier.scratchRoot);
    if (!sandboxNote.empty()) gw::LogLineAs(kProgramName, "run checks: %s", sandboxNote.c_str());
    // Each checker says once at the start whether it works, and which
    // release and simulation it plays.
    CheckerShelf shelf(verifier, options.checkers.empty() ? std::filesystem::path()
                                                          : std::filesystem::absolute(options.checkers));
    RunCheckers checkers(*runs, *key, shelf, {options.verifiers, options.verifyDuty});

    Routes routes(*store, *key,
                  {options.rateLimit, std::chrono::seconds(options.nonceTtl), std::chrono::milliseconds(1000),
                   options.attemptRateLimit});
    routes.AcceptRuns(
        *runs, [&checkers] { checkers.Wake(); }, &shelf);
    const std::filesystem::path webDir = options.webDir.empty()
                                             ? std::filesystem::path(verifier.gameDir) / "web"
                                             : std::filesystem::path(options.webDir);
    const WebFiles web(webDir);
    if (web.Count() > 0 || !options.webDir.empty())
        gw::LogLineAs(kProgramName, "browser game: %zu files from %s%s%s", web.Count(), webDir.c_str(),
                      web.Skipped().empty() ? "" : "; left out: ", web.Skipped().c_str());
    routes.ServeWebFiles(web);
    HttpLimits limits;
    limits.maxHeaderBytes = static_cast<std::size_t>(options.maxHeaderBytes);
    limits.requestTimeout = std::chrono::seconds(options.requestTimeout);
    limits.idleTimeout = std::chrono::seconds(options.idleTimeout);
    limits.connections = RaiseDescriptorLimit(options.maxConnections);
    limits.connectionsPerAddress = options.maxConnectionsPerAddress;
    limits.threads = options.threads;
    limits.store.workers = options.dbWorkers;
    limits.trustedProxy = options.trustedProxy;
    limits.bodyBytes = static_cast<std::size_t>(options.bodyMemory) << 20;
    limits.bodyBytesPerSender = limits.bodyBytes / 4;
    HttpServer server(routes, limits);
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        gw::LogLineAs(kProgramName, "cannot listen on %s:%d", options.host.c_str(), options.port);
        return 1;
    }
    const bool v6 = options.host.find(':') != std::string::npos;
    std::printf("listening on %s%s%s:%d\n", v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "", port);
    std::fflush(stdout);

    bool served = false;
    {
        const StopOnSignal stopper(server);
        served = server.Run();
    }
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const std::optional<int> status = RunAdminCommand(args)) return *status;
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        gw::LogLineAs(kProgramName, "%s", parsed.error.c_str());
        std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    // Bodies and runs (up to a MiB) live in memory of their own, given back
    // when they go: the allocator's default would keep raising its threshold
    // and hold freed ones in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The database and its journal are this server's alone: a checking
    // child, as another user, cannot read them.
    umask(077);
    // Before any thread starts, so that all of them inherit the mask.
    StopOnSignal::Block();
    signal(SIGPIPE, SIG_IGN);
    return Serve(parsed.options);
}
