/*
 * Fetches attempts from the world server and reports the start and end of the games that use them.
 * Prepare queues a FetchAttempt, whose answer returns through Arrived into ready_, and Take hands
 * it out once. Started and Ended each queue a Stamp; since the queue runs exchanges in order, the
 * start's tries are over before the end is sent. The mutex guards ready_, readySince_ and
 * fetching_, which the queue's side also changes.
 */
#include "online/attempt_service.h"

#include <functional>
#include <utility>

#include "online/protocol.h"
#include "platform/log.h"

namespace gw {

namespace {

// A stamp that is late or missing makes its game's run fail the server's
// time check, so a start or an end is tried again a few times.
constexpr int kStampTries = 3;
constexpr auto kPause = std::chrono::milliseconds(500);

// Asks once and never retries; after a failure the next Prepare may ask again.
class FetchAttempt final : public Exchange {
public:
    FetchAttempt(std::string url, std::function<void(std::string)> arrived)
        : url_(std::move(url)), arrived_(std::move(arrived)) {}

    std::optional<HttpRequest> Next() override {
        if (asked_) return std::nullopt;
        asked_ = true;
        return HttpRequest{url_};
    }

    void Answer(const HttpResult& answer) override {
        std::string attempt = answer.ok ? protocol::AttemptOf(answer.body) : std::string();
        if (attempt.empty() && !Cancelled())
            LogLine("no attempt from the world server: %s", answer.error.c_str());
        // Called on failure too, with an empty text: Arrived has to clear fetching_, or Prepare
        // would never ask again.
        arrived_(std::move(attempt));
    }

private:
    const std::string url_;
    const std::function<void(std::string)> arrived_;
    bool asked_ = false;
};

// A refusal stays a refusal; only silence or a busy server is worth another try.
class Stamp final : public Exchange {
public:
    explicit Stamp(std::string url) : url_(std::move(url)) {}

    std::optional<HttpRequest> Next() override {
        if (over_ || tries_ >= kStampTries) return std::nullopt;
        // The first try goes out at once, the second and third 500 ms after the answer before
        // them; then Next returns nothing.
        return HttpRequest{url_, nullptr, tries_++ > 0 ? kPause : std::chrono::milliseconds(0)};
    }

    void Answer(const HttpResult& answer) override {
        // A 200 or a 404 ends the tries; a 503, or status 0 for no answer, leaves over_ false and
        // allows another.
        over_ = answer.ok || (answer.status >= 400 && answer.status < 500);
    }

private:
    const std::string url_;
    int tries_ = 0;
    bool over_ = false;
};

}  // namespace

AttemptService::AttemptService(std::unique_ptr<HttpClient> client, std::string baseAddress)
    : client_(std::move(client)), base_(std::move(baseAddress)), queue_(client_->Queue()) {}

AttemptService::~AttemptService() {
    queue_.reset();
}

void AttemptService::Prepare() {
    {
        // Testing and setting fetching_ under one lock keeps two calls from both asking. The lock
        // ends before Add, so Arrived can take the mutex whenever the queue calls it.
        const std::lock_guard lock(mutex_);
        const bool fresh = !ready_.empty() && std::chrono::steady_clock::now() - readySince_ < kUsableFor;
        if (fetching_ || fresh) return;
        fetching_ = true;
    }
    queue_->Add(std::make_shared<FetchAttempt>(base_ + protocol::AttemptPath(),
                                               [this](std::string attempt) { Arrived(std::move(attempt)); }));
}

void AttemptService::Arrived(std::string attempt) {
    const std::lock_guard lock(mutex_);
    fetching_ = false;
    // A failed fetch leaves ready_ as it was; Take checks its age anyway.
    if (attempt.empty()) return;
    ready_ = std::move(attempt);
    readySince_ = std::chrono::steady_clock::now();
}

std::string AttemptService::Take() {
    const std::lock_guard lock(mutex_);
    // Emptied before the age check, so an attempt that is too old is dropped for good and not
    // offered again.
    std::string attempt = std::exchange(ready_, {});
    if (std::chrono::steady_clock::now() - readySince_ >= kUsableFor) attempt.clear();
    return attempt;
}

void AttemptService::Started(const std::string& attempt) {
    queue_->Add(std::make_shared<Stamp>(base_ + protocol::AttemptStartPath(attempt)));
}

void AttemptService::Ended(const std::string& attempt) {
    queue_->Add(std::make_shared<Stamp>(base_ + protocol::AttemptEndPath(attempt)));
}

}  // namespace gw
