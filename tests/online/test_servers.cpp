/*
 * Implements the local servers on plain sockets and httplib. FakeScoreServer answers on httplib's
 * threads from settings the test made and records what arrives under a mutex; its accessors hand
 * out copies taken under the same mutex. The other two hold raw sockets open in a chosen state,
 * silent or full, until they are destroyed. Each constructor returns with the port already
 * listening, so Base() can be used at once.
 */
#include "tests/online/test_servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace gw::test {

namespace {

// A listening socket on 127.0.0.1 with an ephemeral port.
int Listen(int backlog, int& port) {
    // The port in the zeroed address is 0, so the kernel picks a free one and getsockname reads it
    // back. The caller owns the returned descriptor.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, backlog);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

FakeScoreServer::FakeScoreServer() {
    // Every GET shares one path and is told apart by its parameters, the first match winning.
    server_.Get("/cgi/version.pl", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.has_param("version")) {
            // Counted before answering, so the first value is N1 and refused requests count too.
            const int n = ++versions_;
            res.status = versionStatus;
            res.set_content(
                numberedValues ? "OK|Gravewake|1|scores|N" + std::to_string(n) + "|" : versionBody,
                "text/plain");
        } else if (req.has_param("attempt")) {
            // The old count is the index into attempts; once the list is used up the answer is
            // "No".
            const int n = attemptRequests_++;
            res.status = attemptStatus;
            res.set_content(n < static_cast<int>(attempts.size()) ? "OK|" + attempts[n] : "No", "text/plain");
        } else if (req.has_param("attempt_start") || req.has_param("attempt_end")) {
            const std::lock_guard lock(mutex_);
            stamps_.push_back((req.has_param("attempt_start") ? "start " : "end ") +
                              req.get_param_value("a"));
            res.status = stampStatus;
            res.set_content(res.status == 200 ? "OK" : "No", "text/plain");
        } else if (req.has_param("hs")) {
            std::unique_lock lock(mutex_);
            submissions_.push_back(req.get_param_value("inf"));
            // The submission is already recorded, and waiting releases the mutex, so a test can
            // read it while the answer is held.
            if (submitSilent) closing_.wait(lock, [this] { return closed_; });
            res.status = submitStatus;
            res.set_content(res.status == 200 ? "OK" : submitBody.empty() ? "No" : submitBody, "text/plain");
        } else {
            res.status = 404;
        }
    });
    server_.Post("/cgi/version.pl", [this](const httplib::Request& req, httplib::Response& res) {
        const std::lock_guard lock(mutex_);
        runs_.push_back({req.get_param_value("p"), req.body});
        res.status = runStatus;
        res.set_content(res.status == 200 ? "OK" : "No", "text/plain");
    });
    // Binding before the thread starts makes the port known here; the loop below then waits until
    // the server runs, so that a later stop() takes effect.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeScoreServer::~FakeScoreServer() {
    {
        // Held answers must be released before the join: listen_after_bind returns only when its
        // handlers have finished.
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    closing_.notify_all();
    server_.stop();
    thread_.join();
}

std::vector<std::pair<std::string, std::string>> FakeScoreServer::Runs() {
    const std::lock_guard lock(mutex_);
    return runs_;
}

std::vector<std::string> FakeScoreServer::Stamps() {
    const std::lock_guard lock(mutex_);
    return stamps_;
}

std::vector<std::string> FakeScoreServer::Submissions() {
    std::lock_guard lock(mutex_);
    return submissions_;
}

SilentServer::SilentServer() {
    listener_ = Listen(16, port_);
    thread_ = std::thread([this] {
        while (!stop_) {
            // The 50 ms limit lets the loop notice stop_ when nobody connects.
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 50) > 0) accepted_.push_back(accept(listener_, nullptr, nullptr));
        }
    });
}

SilentServer::~SilentServer() {
    stop_ = true;
    // After the join no other thread touches accepted_. The sockets stay open until now because
    // closing one would end the client's wait.
    thread_.join();
    for (int fd : accepted_) close(fd);
    close(listener_);
}

FullBacklogServer::FullBacklogServer() {
    listener_ = Listen(0, port_);
    // Three connections that are never accepted fill a queue of backlog 0. They are non-blocking
    // because a connect that cannot complete would otherwise hang the constructor.
    for (int i = 0; i < 3; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(port_));
        connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers_.push_back(fd);
    }
    // Lets the handshakes settle, so the queue is full before a client tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

FullBacklogServer::~FullBacklogServer() {
    for (int fd : fillers_) close(fd);
    close(listener_);
}

int ClosedPort() {
    int port = 0;
    // Taking a port and closing it at once gives a number that nothing listens on.
    close(Listen(1, port));
    return port;
}

}  // namespace gw::test
