// The attempts of world-table games, asked for in the background so that the
// game never waits for them: one is asked for when the Start Game menu opens,
// and the server is told when the game that used it starts and when it ends.
// The requests carry nothing of the player. Without an attempt a game plays
// the same; its result is then one played offline.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "online/exchange.h"

namespace gw {

class AttemptService {
public:
    AttemptService(std::unique_ptr<HttpClient> client, std::string baseAddress);
    // Stops a request under way and waits for it.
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
    // The answer to Prepare's request, from the queue's side: empty when none.
    void Arrived(std::string attempt);

    std::unique_ptr<HttpClient> client_;
    const std::string base_;
    std::mutex mutex_;
    bool fetching_ = false;
    std::string ready_;
    std::chrono::steady_clock::time_point readySince_;
    std::unique_ptr<ExchangeQueue> queue_;  // last: stopped before what its exchanges reach
};

}  // namespace gw
