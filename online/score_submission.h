// One world high-score submission in the background: ask the server for its
// single-use value, then send the packed result, then the game's run. The
// frame loop polls the outcome and does the rest itself, between frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "online/exchange.h"
#include "online/protocol.h"

namespace gw {

class SubmissionExchange;

class ScoreSubmission {
public:
    enum class Outcome : std::uint8_t {
        Running,
        ConnectFailed,  // no 200 after a few tries, or a refusal: the player may try again
        Sent,           // the server answered the result with a 200: it is kept
    };

    // Starts at once, on a queue of its own from `client`. `result.nonce` is
    // filled from the server's answer, unless given (see ReusableNonce).
    // With a run (the game that gave the result), the result counts as sent
    // only once the server has the run too.
    ScoreSubmission(HttpClient& client, std::string baseAddress, protocol::Result result,
                    std::string run = {});
    // Stops a transfer under way and waits for it: never left running.
    ~ScoreSubmission();
    ScoreSubmission(const ScoreSubmission&) = delete;
    ScoreSubmission& operator=(const ScoreSubmission&) = delete;

    Outcome Poll() const;
    // After ConnectFailed: the p the result went with while the server has
    // not said it is spent or expired, else empty. The player's next try
    // passes it in the result, and the server takes the result once.
    const std::string& ReusableNonce() const;

private:
    std::shared_ptr<SubmissionExchange> exchange_;
    std::unique_ptr<ExchangeQueue> queue_;  // last: stopped before the exchange goes
};

}  // namespace gw
