// Score servers on 127.0.0.1 for the client's tests: one that answers as
// told and keeps what it was sent, one that never answers, one that never
// even accepts, and a port nobody listens on.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace gw::test {

class FakeScoreServer {
public:
    FakeScoreServer();
    ~FakeScoreServer();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // How the version request is answered. With numberedValues each answer
    // hands out its own p: N1, N2, ... instead of the body's.
    int versionStatus = 200;
    std::string versionBody = "OK|Gravewake|1|scores|N7|";
    std::atomic<bool> numberedValues{false};
    // How the submission is answered; a silent one is held until the server goes.
    std::atomic<int> submitStatus{200};
    std::atomic<bool> submitSilent{false};
    std::string submitBody;  // of a refusal; "No" when empty

    // How a run's upload is answered.
    std::atomic<int> runStatus{200};

    // How an attempt is asked for and its start and end told: each attempt
    // request is answered "OK|" + the next of `attempts` (or as `attemptStatus`).
    std::atomic<int> attemptStatus{200};
    std::atomic<int> stampStatus{200};
    std::vector<std::string> attempts;  // set before the first request
    int AttemptRequests() const { return attemptRequests_.load(); }
    // "start <a>" and "end <a>", in the order they came.
    std::vector<std::string> Stamps();

    std::vector<std::string> Submissions();                   // the inf of every hs request
    std::vector<std::pair<std::string, std::string>> Runs();  // p and body of every run sent
    int VersionRequests() const { return versions_.load(); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> submissions_;
    std::vector<std::pair<std::string, std::string>> runs_;
    std::atomic<int> versions_{0};
    std::atomic<int> attemptRequests_{0};
    std::vector<std::string> stamps_;
    std::condition_variable closing_;
    bool closed_ = false;  // under mutex_
};

// Accepts every connection and says nothing.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::vector<int> accepted_;
    std::thread thread_;
};

// Listens with a full queue and never accepts: connecting never completes.
class FullBacklogServer {
public:
    FullBacklogServer();
    ~FullBacklogServer();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> fillers_;
};

// A port on 127.0.0.1 that refuses connections.
int ClosedPort();

}  // namespace gw::test
