/*
 * Carries exchanges over the page's fetch without blocking, as a small state machine that each
 * Pump moves as far as it can go. A queue works on one exchange at a time: it asks for a request,
 * holds it until it is due, starts the fetch, and on a later Pump hands the answer back, which
 * decides the next request. The client keeps plain pointers to its queues, so it must outlive
 * them, and a queue must not be made or destroyed while the client's Pump walks the list.
 */
#include "online/web/fetch_http_client.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>

#include "platform/web/page_calls.h"

namespace gw {

namespace {

using Clock = std::chrono::steady_clock;

HttpResult AnswerOf(int call) {
    HttpResult result;
    const int status = gw_http_status(call);
    // Pump calls this only once the status is no longer negative, so 0 here means the fetch ended
    // without an answer.
    if (status == 0) {
        result.error = "no whole answer (the browser's console says why)";
        return result;
    }
    result.status = status;
    result.ok = status == 200;
    result.body.resize(static_cast<std::size_t>(gw_http_body_size(call)));
    if (!result.body.empty()) gw_http_body(call, reinterpret_cast<std::uint8_t*>(result.body.data()));
    if (!result.ok) result.error = "status " + std::to_string(status);
    return result;
}

}  // namespace

class FetchQueue final : public ExchangeQueue {
public:
    explicit FetchQueue(FetchHttpClient& client) : client_(client) { client_.queues_.push_back(this); }
    ~FetchQueue() override {
        if (call_ != 0) gw_http_end(call_);
        std::erase(client_.queues_, this);
    }
    FetchQueue(const FetchQueue&) = delete;
    FetchQueue& operator=(const FetchQueue&) = delete;

    void Add(std::shared_ptr<Exchange> exchange) override {
        waiting_.push_back(std::move(exchange));
        Pump();  // a first request goes at once, not a frame later
    }

    void Pump() {
        while (true) {
            if (!current_) {
                if (waiting_.empty()) return;
                current_ = std::move(waiting_.front());
                waiting_.pop_front();
            }
            if (current_->Cancelled()) {
                Drop();
                continue;
            }
            if (call_ != 0) {
                if (gw_http_status(call_) < 0) return;  // under way
                const HttpResult answer = AnswerOf(call_);
                // The body was copied out above, so the call can end. Clearing call_ lets the next
                // turn ask for the following request.
                gw_http_end(call_);
                call_ = 0;
                current_->Answer(answer);
                continue;
            }
            if (!due_) {
                // Asked once for each request and kept across Pumps: an exchange may change its
                // state in Next, as SubmissionExchange clears its pause there.
                due_ = current_->Next();
                if (!due_) {
                    current_.reset();
                    continue;
                }
                dueAt_ = Clock::now() + due_->after;
            }
            if (Clock::now() < dueAt_) return;
            const bool post = due_->post != nullptr;
            const std::string empty;
            const std::string& body = post ? *due_->post : empty;
            // A body size of -1 marks a GET, so a POST with an empty body still differs with 0.
            // The address points into due_, which is therefore reset only after the call.
            call_ = gw_http_start(
                post ? "POST" : "GET", due_->url.c_str(), reinterpret_cast<const std::uint8_t*>(body.data()),
                post ? static_cast<int>(body.size()) : -1, static_cast<int>(client_.limits_.maxBody),
                static_cast<int>(client_.limits_.totalSeconds * 1000));
            due_.reset();
            return;
        }
    }

private:
    // Leaves a cancelled exchange without calling Answer, so the next waiting one can start.
    void Drop() {
        if (call_ != 0) gw_http_end(call_);
        call_ = 0;
        due_.reset();
        current_.reset();
    }

    FetchHttpClient& client_;
    std::deque<std::shared_ptr<Exchange>> waiting_;
    std::shared_ptr<Exchange> current_;
    std::optional<HttpRequest> due_;  // the current exchange's next request, not sent yet
    Clock::time_point dueAt_;
    int call_ = 0;  // the page's fetch under way; 0 when none
};

std::unique_ptr<ExchangeQueue> FetchHttpClient::Queue() {
    return std::make_unique<FetchQueue>(*this);
}

void FetchHttpClient::Pump() {
    for (FetchQueue* queue : queues_) queue->Pump();
}

}  // namespace gw
