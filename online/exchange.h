// A conversation with the world server as steps that wait for nothing: the
// queue that carries it sends each request and hands its answer back. On the
// desktop a queue is a thread of its own whose requests wait for their
// answers; in a page it moves on between frames. Either way the game never
// waits, and the conversation is written once.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "online/http_client.h"

namespace gw {

struct HttpRequest {
    std::string url;
    const std::string* post = nullptr;   // a POST of this body, kept by its exchange; else a GET
    std::chrono::milliseconds after{0};  // sent only this long after the answer before it
};

class Exchange {
public:
    virtual ~Exchange() = default;
    // The next request; none once the conversation is over.
    virtual std::optional<HttpRequest> Next() = 0;
    virtual void Answer(const HttpResult& answer) = 0;

    // Its owner no longer wants it: a request under way stops, none follows.
    void Cancel() { cancel_ = true; }
    const std::atomic<bool>& Cancelled() const { return cancel_; }

private:
    std::atomic<bool> cancel_{false};
};

// Carries its exchanges one after another, in the order they were added.
class ExchangeQueue {
public:
    // Stops the exchange under way; those still waiting are dropped.
    virtual ~ExchangeQueue() = default;
    virtual void Add(std::shared_ptr<Exchange> exchange) = 0;
};

}  // namespace gw
