// The attempts of world-table games, on a thread of their own so that the
// game never waits for them: one is asked for when the Start Game menu opens,
// and the server is told when the game that used it starts and when it ends.
// The requests carry nothing of the player. Without an attempt a game plays
// the same; its result is then one played offline.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "online/http_client.h"

namespace gw {

class AttemptService {
public:
    AttemptService(std::unique_ptr<HttpClient> client, std::string baseAddress);
    // Stops a request under way and waits for the thread.
    ~AttemptService();
    AttemptService(const AttemptService&) = delete;
    AttemptService& operator=(const AttemptService&) = delete;

    // Asks for an attempt, unless one is ready or on its way.
    void Prepare();
    // The attempt that is ready, given once; empty when none came (yet).
    std::string Take();
    // The game that used `attempt` started, or ended.
    void Started(const std::string& attempt);
    void Ended(const std::string& attempt);

    // An attempt older than this is not used: the server keeps them a day.
    static constexpr std::chrono::hours kUsableFor{12};

private:
    enum class Job : std::uint8_t { Fetch, Start, End };
    struct Request {
        Job job;
        std::string attempt;
    };
    void Run();
    void Do(const Request& request);
    void Queue(Request request);
    // Waits before the next try; false when stopping meanwhile.
    bool Pause();

    std::unique_ptr<HttpClient> client_;
    const std::string base_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool fetching_ = false;
    std::string ready_;
    std::chrono::steady_clock::time_point readySince_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;  // last: starts once everything it reads is set
};

}  // namespace gw
