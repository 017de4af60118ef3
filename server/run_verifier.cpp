#include "server/run_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "runs/checker_answer.h"
#include "server/run_facts.h"

namespace gw::scores {

// A sanitizer build's verifier maps terabytes of shadow memory at its start,
// so an address-space limit would end every check there; only those builds,
// which never face players, check without one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLimitAddressSpace = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kLimitAddressSpace = false;
#else
constexpr bool kLimitAddressSpace = true;
#endif
#else
constexpr bool kLimitAddressSpace = true;
#endif

namespace {

// The most of its answer that is read: one line of JSON.
constexpr std::size_t kMaxAnswer = 4096;

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f = -1) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void Reset() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

RunVerdict Rejected(std::string reason, std::int64_t cpu) {
    return {false, std::move(reason), cpu};
}

std::int64_t CpuMicroseconds(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return t.tv_sec * 1'000'000ll + t.tv_nsec / 1000;
}

// How the child ended.
// `fd` as `target` in the program the child runs. A descriptor that is its
// target already (a server started with it closed takes it for the run)
// keeps its close-on-exec flag through dup2, so it is cleared instead.
bool HandOver(int fd, int target) {
    if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
    return dup2(fd, target) == target;
}

struct ChildEnd {
    std::string failure;  // the server's own trouble; nothing ran
    int status = 0;       // from wait4
    std::string answer;   // its standard output, the first kMaxAnswer bytes
    std::int64_t cpuUs = 0;
    enum class Killed { No, Budget, Wall, Stopped } killed = Killed::No;
};

// How often a running check's CPU time is looked at.
constexpr int kWatchMilliseconds = 10;

ChildEnd RunChild(const Verifier& verifier, const std::string& run, std::int64_t budgetUs,
                  const std::atomic<bool>* stop) {
    const VerifierSettings& settings = verifier.settings;
    ChildEnd end;
    // The run reaches the child as an open file of its own, never a path
    // another process could change.
    const Descriptor runFile(memfd_create("gwrun", MFD_CLOEXEC));
    if (runFile.fd < 0 || !WriteAll(runFile.fd, run) || lseek(runFile.fd, 0, SEEK_SET) != 0) {
        end.failure = "server: cannot hand the run over";
        return end;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        end.failure = "server: no pipe";
        return end;
    }
    Descriptor answerRead(pipeFds[0]), answerWrite(pipeFds[1]);
    const Descriptor nothing(open("/dev/null", O_RDWR | O_CLOEXEC));
    const Scratch scratch(settings.scratchRoot, settings.user,
                          {settings.gameDir, std::filesystem::path(settings.program).parent_path().string()});
    if (scratch.Path().empty()) {
        end.failure = "server: no scratch folder in " + settings.scratchRoot;
        return end;
    }
    // Without Landlock only a user of its own keeps the child from the key
    // and the database: without either, nothing runs.
    if (scratch.Ruleset() < 0 && !settings.user) {
        end.failure = "server: no Landlock (kernel or system call filter) and no user of its own to check as";
        return end;
    }

    // Everything the child needs is made before the fork: after it, in a
    // threaded server, only async-signal-safe calls.
    std::vector<std::string> args = {settings.program, "--game-dir", settings.gameDir, "--verify",
                                     "/dev/fd/3"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its temporary files go to its scratch, which goes with it.
    std::string tmp = "TMPDIR=" + scratch.Path();
    std::string folder = std::string(kCheckFolderVariable) + "=" + scratch.Path();
    // A sanitizer build's verifier looks for leaks at its end from a traced
    // process of its own, which the confinement forbids (no fork, no ptrace).
    std::string noLeakCheck = "ASAN_OPTIONS=detect_leaks=0";
    char* const envp[] = {tmp.data(), folder.data(), kLimitAddressSpace ? nullptr : noLeakCheck.data(),
                          nullptr};
    const ChildConfinement confinement{&settings.user,
                                       &verifier.filter,
                                       &scratch,
                                       static_cast<unsigned long>(budgetUs / 1'000'000 + 1),
                                       settings.memoryBytes,
                                       kLimitAddressSpace,
                                       getpid()};

    const pid_t child = fork();
    if (child < 0) {
        end.failure = "server: cannot start the verifier";
        return end;
    }
    if (child == 0) {
        if (!HandOver(runFile.fd, 3) || !HandOver(answerWrite.fd, 1) || !HandOver(nothing.fd, 0) ||
            !HandOver(nothing.fd, 2))
            _exit(126);
        if (!ConfineChild(confinement)) _exit(125);
        execve(argv[0], argv.data(), envp);
        _exit(127);
    }
    answerWrite.Reset();
    clockid_t cpuClock{};
    const bool watched = clock_getcpuclockid(child, &cpuClock) == 0;

    // A child that sleeps spends no CPU: the wall clock bounds it too.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(budgetUs * 3) + std::chrono::seconds(5);
    for (;;) {
        if (stop && stop->load())
            end.killed = ChildEnd::Killed::Stopped;
        else if (std::chrono::steady_clock::now() >= deadline)
            end.killed = ChildEnd::Killed::Wall;
        else if (watched && CpuMicroseconds(cpuClock) > budgetUs)
            end.killed = ChildEnd::Killed::Budget;
        if (end.killed != ChildEnd::Killed::No) {
            kill(child, SIGKILL);
            break;
        }
        pollfd wait{answerRead.fd, POLLIN, 0};
        const int ready = poll(&wait, 1, kWatchMilliseconds);
        if (ready <= 0) continue;
        char buffer[1024];
        const ssize_t n = read(answerRead.fd, buffer, sizeof buffer);
        if (n <= 0) break;
        if (end.answer.size() < kMaxAnswer) end.answer.append(buffer, static_cast<std::size_t>(n));
    }
    rusage usage{};
    while (wait4(child, &end.status, 0, &usage) < 0 && errno == EINTR) {
    }
    end.cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000ll + usage.ru_utime.tv_usec +
                usage.ru_stime.tv_usec;
    if (WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGXCPU) end.killed = ChildEnd::Killed::Budget;
    return end;
}

}  // namespace

namespace {

// The problem with a probe's answer, or empty.
std::string ProbeProblem(const ChildEnd& end) {
    if (!end.failure.empty()) return end.failure;
    if (WIFSIGNALED(end.status))
        return std::string("the verifier was killed by ") + strsignal(WTERMSIG(end.status));
    switch (WEXITSTATUS(end.status)) {
        case kRunUnreadable:
            return {};
        case kRunUsage:
            return "the verifier cannot work here: " + AnswerMessage(end.answer);
        case 125:
            return "the checking child could not be confined";
        case 127:
            return "the verifier could not be started";
        default:
            return "the verifier answered an empty run with status " +
                   std::to_string(WEXITSTATUS(end.status));
    }
}

// A release's name as a page may show it.
bool IsReleaseName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
               c == '+' || c == '~' || c == '-';
    });
}

}  // namespace

VerifierProbe ProbeVerifier(const Verifier& verifier) {
    if (access(verifier.settings.program.c_str(), X_OK) != 0)
        return {"no verifier at " + verifier.settings.program, 0, {}};
    if (verifier.filter.empty()) return {"no seccomp filter could be made", 0, {}};
    const ChildEnd end = RunChild(verifier, std::string(), 5'000'000, nullptr);
    VerifierProbe probe{ProbeProblem(end), 0, {}};
    if (!probe.problem.empty()) return probe;
    const std::string simulation = AnswerText(end.answer, "checker");
    const auto [last, error] =
        std::from_chars(simulation.data(), simulation.data() + simulation.size(), probe.simulation, 16);
    probe.game = AnswerText(end.answer, "game");
    if (simulation.size() != 16 || error != std::errc() || last != simulation.data() + simulation.size() ||
        !IsReleaseName(probe.game))
        probe.problem = "the verifier does not say which release and simulation it plays";
    return probe;
}

RunVerdict VerifyRun(const Verifier& verifier, const RunJob& job, const std::atomic<bool>* stop) {
    const RunInspection inspected = InspectRun(job.run);
    if (!inspected.facts) return Rejected("unreadable: " + inspected.problem, 0);
    const std::int64_t budget =
        CheckBudgetMicroseconds(*inspected.facts, verifier.settings.minBudgetMicroseconds,
                                verifier.settings.cpuSeconds * 1'000'000ll);
    const ChildEnd end = RunChild(verifier, job.run, budget, stop);
    if (!end.failure.empty()) return Rejected(end.failure, 0);
    const std::int64_t cpuUs = end.cpuUs;
    const int status = end.status;
    switch (end.killed) {
        case ChildEnd::Killed::Budget:
            return Rejected("too costly to check: more than " + std::to_string(budget / 1000) + " ms of CPU",
                            cpuUs);
        case ChildEnd::Killed::Wall:
            return Rejected("killed: took longer than the time limit", cpuUs);
        case ChildEnd::Killed::Stopped:
            return Rejected("server: stopped during the check", cpuUs);
        case ChildEnd::Killed::No:
            break;
    }
    if (WIFSIGNALED(status))
        return Rejected(
            std::string("killed by signal ") + strsignal(WTERMSIG(status)) + " (memory limit or crash)",
            cpuUs);
    const std::string& answer = end.answer;
    switch (WEXITSTATUS(status)) {
        case 0:
            break;
        case kRunMismatch:
            return Rejected("mismatch: " + AnswerMessage(answer), cpuUs);
        case kRunUnreadable:
            return Rejected("unreadable: " + AnswerMessage(answer), cpuUs);
        case kRunOtherVersion:
            return Rejected("other version: " + AnswerMessage(answer), cpuUs);
        case 125:
            return Rejected("server: the checking child could not be confined", cpuUs);
        default:
            return Rejected("verifier failed with status " + std::to_string(WEXITSTATUS(status)), cpuUs);
    }
    const std::optional<std::int64_t> type = AnswerNumber(answer, "type"),
                                      score = AnswerNumber(answer, "score");
    if (!type || !score) return Rejected("the verifier's answer was not understood", cpuUs);
    if (*type != job.type + 1 || *score != job.score)
        return Rejected("the run is of another result: type " + std::to_string(*type - 1) + ", score " +
                            std::to_string(*score),
                        cpuUs);
    return {true, {}, cpuUs};
}

}  // namespace gw::scores
