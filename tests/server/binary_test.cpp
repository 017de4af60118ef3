// gravewake-scores itself, as an operator starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "online/protocol.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

// The binary with its stdout and stderr in pipes; killed if still running.
class ServerProcess {
public:
    // Both pipes are close-on-exec, and dup2 drops that flag on the copies. The child therefore
    // keeps only its stdout and stderr, and a second server started by the same test does not
    // inherit the first one's pipe ends.
    explicit ServerProcess(const std::vector<std::string>& args) {
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        std::vector<std::string> argv = {GW_SCORES_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        // These pointers lead into the strings of `argv`, which must not change or go away before
        // posix_spawn returns. The closing null marks the end of the list.
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        const int spawned = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to let go of its write ends. While it held them, read would never report
        // the end of a pipe, and the draining loops in Wait would block for good.
        close(out[1]);
        close(err[1]);
        out_ = out[0];
        err_ = err[0];
        if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
    }

    ~ServerProcess() {
        // pid_ is positive only while the child has not been waited for; Wait sets it to -1.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
        close(err_);
    }

    // Reads stdout until a whole line holds `text`, for up to ten seconds.
    std::string AwaitLine(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            // The result starts at `text`, not at the start of its line, and stops before the
            // newline. A match whose newline has not arrived yet is looked for again after the
            // next read.
            const std::size_t at = out_text_.find(text);
            if (at != std::string::npos) {
                const std::size_t end = out_text_.find('\n', at);
                if (end != std::string::npos) return out_text_.substr(at, end - at);
            }
            pollfd p{out_, POLLIN, 0};
            // Polling for 100 ms at a time lets the loop check its deadline even when the server
            // is silent. The end of the pipe stops the search early, and the caller gets an empty
            // string, as on a timeout.
            if (poll(&p, 1, 100) > 0 && !ReadSome(out_, out_text_)) break;
        }
        return {};
    }

    // Signals, then waits for the exit; the status and everything written.
    int Stop(int sig) {
        kill(pid_, sig);
        return Wait();
    }

    // The exit status; a process still running after ten seconds is killed
    // and counts as -1.
    int Wait() {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        pid_t done = 0;
        // With WNOHANG, waitpid returns 0 as long as the child runs, so a `done` of 0 after the
        // loop means that the time ran out.
        while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return -1;
        }
        // The process is gone and its number may be given to another, so the destructor must not
        // signal it.
        pid_ = -1;
        // What is left in the pipes is read only after the exit. Standard error is read nowhere
        // else, so Err() is empty until Wait has seen the process end by itself or by the signal
        // from Stop.
        while (ReadSome(out_, out_text_)) {
        }
        while (ReadSome(err_, err_text_)) {
        }
        // A death by signal is told apart as 128 plus its number, as shells do: SIGTERM, 15, would
        // give 143. A test that expects 0 therefore also checks that the server handled the signal
        // and left normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& Out() const { return out_text_; }
    const std::string& Err() const { return err_text_; }

private:
    static bool ReadSome(int fd, std::string& into) {
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string out_text_;
    std::string err_text_;
};

int PortOf(const std::string& line) {
    return std::stoi(line.substr(line.rfind(':') + 1));
}

TEST(Binary, ServesUntilTerminatedAndNeverShowsTheKey) {
    test::TempDir dir;
    const std::string secret = "never-print-me-0123456789abcdef";
    std::ofstream(dir.File("secret")) << secret;
    chmod(dir.File("secret").c_str(), 0600);
    // Port 0 lets the system pick a free port, so tests can run side by side; the real one is
    // known only from the announced line.
    ServerProcess server(
        {"--listen", "127.0.0.1:0", "--db", dir.File("scores.db"), "--secret-file", dir.File("secret")});
    const std::string line = server.AwaitLine("listening on 127.0.0.1:");
    ASSERT_FALSE(line.empty()) << "no address announced";

    httplib::Client client("127.0.0.1", PortOf(line));
    const auto version = client.Get(protocol::VersionPath().c_str());
    ASSERT_TRUE(version);
    // The payload carries the value that the server handed out in its version reply, so this
    // request has to come before the submission.
    const std::string p = protocol::NonceOf(version->body);
    const auto sent = client.Get(
        protocol::SubmitPath(protocol::Pack(protocol::BuildPayload({0, "Ann", 1500, p, ""}))).c_str());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    // Sent without its run, so listed only with the unproved.
    const auto page = client.Get((protocol::WorldPagePath(0) + "&all").c_str());
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<td>Ann</td>"), std::string::npos);

    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Err();
    // Looking for the first twelve characters, "never-print-", also catches a key that was printed
    // only in part.
    EXPECT_EQ(server.Out().find(secret.substr(0, 12)), std::string::npos);
    EXPECT_EQ(server.Err().find(secret.substr(0, 12)), std::string::npos);
    EXPECT_EQ(server.Err().find("random key"), std::string::npos);
}

TEST(Binary, WithoutAKeyFileSaysOnceThatItUsesARandomKey) {
    test::TempDir dir;
    ServerProcess server({"--listen", "127.0.0.1:0", "--db", dir.File("scores.db")});
    ASSERT_FALSE(server.AwaitLine("listening on").empty());
    EXPECT_EQ(server.Stop(SIGINT), 0);
    const std::size_t first = server.Err().find("random key");
    ASSERT_NE(first, std::string::npos) << server.Err();
    // The search starts one past the first match, so any second mention fails the test.
    EXPECT_EQ(server.Err().find("random key", first + 1), std::string::npos) << server.Err();
}

// A server whose run checker cannot check says so once, in one line, at start.
TEST(Binary, SaysInOneLineAtStartWhenItsRunCheckerDoesNotWork) {
    struct Case {
        const char* verifier;
        const char* why;
    };
    // The first verifier does not exist; the second runs, but ends with status 0 whatever it is
    // given. Each has to be reported with its own reason.
    const Case cases[] = {{"/nonexistent/gravewake-verify", "no verifier at /nonexistent/gravewake-verify"},
                          {"/bin/true", "the verifier answered an empty run with status 0"}};
    for (const Case& c : cases) {
        test::TempDir dir;
        ServerProcess server(
            {"--listen", "127.0.0.1:0", "--db", dir.File("scores.db"), "--verifier", c.verifier});
        ASSERT_FALSE(server.AwaitLine("listening on").empty()) << c.verifier;
        EXPECT_EQ(server.Stop(SIGTERM), 0);
        const std::string err = server.Err();
        const std::size_t line = err.find("run checker NOT working, runs will wait unchecked: ");
        ASSERT_NE(line, std::string::npos) << err;
        // The reason is searched for from the notice onwards, so the same words earlier in the log
        // would not count.
        EXPECT_NE(err.find(c.why, line), std::string::npos) << err;
        EXPECT_EQ(err.find("run checker", line + 1), std::string::npos) << "said twice: " << err;
    }
}

TEST(Binary, ASecondServerOnTheSamePortDoesNotStart) {
    test::TempDir dir;
    ServerProcess first({"--listen", "127.0.0.1:0", "--db", dir.File("first.db")});
    const std::string line = first.AwaitLine("listening on 127.0.0.1:");
    ASSERT_FALSE(line.empty());
    // It gets a database file of its own, so the port is the only thing the two servers contend
    // for.
    ServerProcess second(
        {"--listen", "127.0.0.1:" + std::to_string(PortOf(line)), "--db", dir.File("second.db")});
    // No signal is sent: the second server has to end by itself, or Wait returns -1.
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Err().find("cannot listen"), std::string::npos) << second.Err();
    EXPECT_EQ(first.Stop(SIGTERM), 0);
}

struct ExitCase {
    const char* label;
    std::vector<std::string> args;
    int status;
    const char* says;  // in stdout or stderr
};

// GoogleTest finds this by its name and prints the label in place of the raw bytes of the struct.
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.label;
}

class BinaryExit : public ::testing::TestWithParam<ExitCase> {};

// The text may be on either stream, so both are joined before the search. A command line that
// wrongly starts a server shows up as status -1 after ten seconds.
TEST_P(BinaryExit, EndsAtOnceWithAReason) {
    ServerProcess server(GetParam().args);
    EXPECT_EQ(server.Wait(), GetParam().status);
    EXPECT_NE((server.Out() + server.Err()).find(GetParam().says), std::string::npos)
        << server.Out() << server.Err();
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BinaryExit,
    ::testing::Values(ExitCase{"Help", {"--help"}, 0, "--secret-file FILE"},
                      ExitCase{"UnknownOption", {"--verbose"}, 2, "unknown option --verbose"},
                      ExitCase{
                          "MissingKeyFile", {"--secret-file", "/nonexistent/key"}, 1, "/nonexistent/key"},
                      ExitCase{"UnusableDatabase", {"--db", "/nonexistent/dir/scores.db"}, 1, "cannot open"}),
    [](const auto& tc) { return std::string(tc.param.label); });

}  // namespace
}  // namespace gw::scores
