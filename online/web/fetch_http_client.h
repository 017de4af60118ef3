// The page's HTTP: the browser's fetch. The page has one thread, so nothing
// waits for an answer: the client's queues move on when Pump is called,
// between frames, and a request's answer is taken at the first Pump after it
// came. Like the desktop's client it follows no redirect, sends no cookie,
// and gives up on an answer too long or too late.
#pragma once

#include <memory>
#include <vector>

#include "online/exchange.h"

namespace gw {

class FetchQueue;

class FetchHttpClient final : public HttpClient {
public:
    explicit FetchHttpClient(HttpLimits limits = {}) : limits_(limits) {}
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    std::unique_ptr<ExchangeQueue> Queue() override;
    // A page cannot wait: its requests go only through its queues.
    HttpResult Get(const std::string&, const std::atomic<bool>&) override {
        return {false, 0, {}, "a page makes its requests through a queue"};
    }

    // Takes the answers that came and sends the requests that are due, in
    // every queue of this client.
    void Pump();

private:
    friend class FetchQueue;
    HttpLimits limits_;
    std::vector<FetchQueue*> queues_;  // each removes itself when it goes
};

}  // namespace gw
