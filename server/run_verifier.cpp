#include "server/run_verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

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

// The verifier's exit statuses (gravewake-headless --verify).
constexpr int kMismatch = 1;
constexpr int kUnreadable = 3;
constexpr int kOtherVersion = 4;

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

std::optional<std::int64_t> Number(const std::string& json, const char* key) {
    const std::string name = std::string("\"") + key + "\":";
    const std::size_t at = json.find(name);
    if (at == std::string::npos) return std::nullopt;
    const char* start = json.c_str() + at + name.size();
    char* end = nullptr;
    const long long v = std::strtoll(start, &end, 10);
    if (end == start) return std::nullopt;
    return v;
}

// The verifier's message, as sent (escapes kept).
std::string Message(const std::string& json) {
    const std::string name = "\"message\":\"";
    const std::size_t at = json.find(name);
    if (at == std::string::npos) return {};
    std::size_t end = at + name.size();
    while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
    return json.substr(at + name.size(), std::min(end, json.size()) - at - name.size());
}

RunVerdict Rejected(std::string reason, std::int64_t cpu) {
    return {false, std::move(reason), cpu};
}

}  // namespace

RunVerdict VerifyRun(const VerifierSettings& settings, const RunJob& job) {
    // The run reaches the child as an open file of its own, never a path
    // another process could change.
    const Descriptor run(memfd_create("gwrun", MFD_CLOEXEC));
    if (run.fd < 0 || !WriteAll(run.fd, job.run) || lseek(run.fd, 0, SEEK_SET) != 0)
        return Rejected("server: cannot hand the run over", 0);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return Rejected("server: no pipe", 0);
    Descriptor answerRead(pipeFds[0]), answerWrite(pipeFds[1]);
    const Descriptor nothing(open("/dev/null", O_RDWR | O_CLOEXEC));

    // Everything the child needs is made before the fork: after it, in a
    // threaded server, only async-signal-safe calls.
    std::vector<std::string> args = {settings.program, "--game-dir", settings.gameDir, "--verify",
                                     "/dev/fd/3"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* const envp[] = {nullptr};
    const rlimit cpu{static_cast<rlim_t>(settings.cpuSeconds), static_cast<rlim_t>(settings.cpuSeconds + 1)};
    const rlimit memory{settings.memoryBytes, settings.memoryBytes};
    const rlimit noFiles{16 << 20, 16 << 20};
    const rlimit noCore{0, 0};

    const pid_t child = fork();
    if (child < 0) return Rejected("server: cannot start the verifier", 0);
    if (child == 0) {
        if (dup2(run.fd, 3) < 0 || dup2(answerWrite.fd, 1) < 0 || dup2(nothing.fd, 0) < 0 ||
            dup2(nothing.fd, 2) < 0)
            _exit(126);
        setrlimit(RLIMIT_CPU, &cpu);
        if (kLimitAddressSpace) setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_FSIZE, &noFiles);  // its answer, and little else
        setrlimit(RLIMIT_CORE, &noCore);
        execve(argv[0], argv.data(), envp);
        _exit(127);
    }
    answerWrite.Reset();

    // A child that sleeps spends no CPU: the wall clock bounds it too.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(settings.cpuSeconds * 3 + 5);
    std::string answer;
    bool killed = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            killed = true;
            break;
        }
        pollfd wait{answerRead.fd, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left.count())) < 0) continue;
        char buffer[1024];
        const ssize_t n = read(answerRead.fd, buffer, sizeof buffer);
        if (n <= 0) break;
        if (answer.size() < kMaxAnswer) answer.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const std::int64_t cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000ll +
                               usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;

    if (killed) return Rejected("killed: took longer than the time limit", cpuUs);
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU || signal == SIGKILL) return Rejected("killed by the CPU-time limit", cpuUs);
        return Rejected(std::string("killed by signal ") + strsignal(signal) + " (memory limit or crash)",
                        cpuUs);
    }
    switch (WEXITSTATUS(status)) {
        case 0:
            break;
        case kMismatch:
            return Rejected("mismatch: " + Message(answer), cpuUs);
        case kUnreadable:
            return Rejected("unreadable: " + Message(answer), cpuUs);
        case kOtherVersion:
            return Rejected("other version: " + Message(answer), cpuUs);
        default:
            return Rejected("verifier failed with status " + std::to_string(WEXITSTATUS(status)), cpuUs);
    }
    const std::optional<std::int64_t> type = Number(answer, "type"), score = Number(answer, "score");
    if (!type || !score) return Rejected("the verifier's answer was not understood", cpuUs);
    if (*type != job.type + 1 || *score != job.score)
        return Rejected("the run is of another result: type " + std::to_string(*type - 1) + ", score " +
                            std::to_string(*score),
                        cpuUs);
    return {true, {}, cpuUs};
}

}  // namespace gw::scores
