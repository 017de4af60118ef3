// The desktop's queue: one thread of the lowest priority, whose requests wait
// for their answers.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "online/exchange.h"
#include "platform/thread_priority.h"

namespace gw {

namespace {

class ThreadExchangeQueue final : public ExchangeQueue {
public:
    // The thread starts inside this constructor and enters Run at once.
    explicit ThreadExchangeQueue(HttpClient& client) : client_(client), thread_([this] { Run(); }) {}
    ~ThreadExchangeQueue() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            // Carry hands the exchange's Cancelled() flag to the client's call, so this reaches a
            // transfer under way. The lock keeps Run from resetting current_ meanwhile.
            if (current_) current_->Cancel();
            waiting_.clear();
        }
        // Wakes whichever wait the thread is in, for work or in Pause. The lock is released first:
        // the thread needs mutex_ to leave either, and joining while holding it would deadlock.
        wake_.notify_all();
        thread_.join();
    }
    ThreadExchangeQueue(const ThreadExchangeQueue&) = delete;
    ThreadExchangeQueue& operator=(const ThreadExchangeQueue&) = delete;

    void Add(std::shared_ptr<Exchange> exchange) override {
        {
            const std::lock_guard lock(mutex_);
            waiting_.push_back(std::move(exchange));
        }
        wake_.notify_all();
    }

private:
    void Run() {
        SetCurrentThreadLowestPriority();
        while (true) {
            std::shared_ptr<Exchange> exchange;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
                if (stopping_) return;
                // The local pointer keeps the exchange alive through Carry, which runs without the
                // lock so that Add need not wait for a transfer; current_ is how the destructor
                // finds it.
                exchange = current_ = std::move(waiting_.front());
                waiting_.pop_front();
            }
            Carry(*exchange);
            const std::lock_guard lock(mutex_);
            current_.reset();
        }
    }

    void Carry(Exchange& exchange) {
        while (std::optional<HttpRequest> request = exchange.Next()) {
            // After a failed try this may be 1000 ms; only stopping cuts it short, and a cancelled
            // exchange is noticed afterwards.
            if (request->after.count() > 0 && !Pause(request->after)) return;
            if (exchange.Cancelled()) return;
            exchange.Answer(request->post ? client_.Post(request->url, *request->post, exchange.Cancelled())
                                          : client_.Get(request->url, exchange.Cancelled()));
        }
    }

    // False when the queue stops meanwhile.
    bool Pause(std::chrono::milliseconds length) {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, length, [this] { return stopping_; });
    }

    HttpClient& client_;
    // Guards waiting_, current_ and stopping_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Exchange>> waiting_;
    std::shared_ptr<Exchange> current_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything it reads is set
};

}  // namespace

std::unique_ptr<ExchangeQueue> HttpClient::Queue() {
    return std::make_unique<ThreadExchangeQueue>(*this);
}

}  // namespace gw
