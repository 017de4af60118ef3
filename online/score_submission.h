// One world high-score submission on a background thread: ask the server for
// its single-use value, then send the packed result, then the game's run. The frame loop polls the
// outcome and does the rest itself, between frames.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "online/http_client.h"
#include "online/protocol.h"

namespace gw {

class ScoreSubmission {
public:
    enum class Outcome : std::uint8_t {
        Running,
        ConnectFailed,  // no 200 after a few tries, or a refusal: the player may try again
        Sent,           // the server answered the result with a 200: it is kept
    };

    // Starts at once. `result.nonce` is filled from the server's answer,
    // unless given (see Nonce).
    // With a run (the game that gave the result), the result counts as sent
    // only once the server has the run too.
    ScoreSubmission(HttpClient& client, std::string baseAddress, protocol::Result result,
                    std::string run = {});
    // Stops a transfer under way and waits for the thread: never left running.
    ~ScoreSubmission();
    ScoreSubmission(const ScoreSubmission&) = delete;
    ScoreSubmission& operator=(const ScoreSubmission&) = delete;

    Outcome Poll() const { return outcome_.load(); }
    // After ConnectFailed: the p the result went with while the server has
    // not said it is spent or expired, else empty. The player's next try
    // passes it in the result, and the server takes the result once.
    const std::string& ReusableNonce() const { return reusable_; }

private:
    void Run();
    // Waits before the next try; false when cancelled meanwhile.
    bool Pause();

    HttpClient& client_;
    const std::string base_;
    protocol::Result result_;
    std::string reusable_;
    const std::string run_;
    std::atomic<bool> cancel_{false};
    std::atomic<Outcome> outcome_{Outcome::Running};
    std::thread thread_;  // last: starts once everything it reads is set
};

}  // namespace gw
