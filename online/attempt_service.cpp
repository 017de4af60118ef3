#include "online/attempt_service.h"

#include <utility>

#include "online/protocol.h"
#include "platform/log.h"
#include "platform/thread_priority.h"

namespace gw {

namespace {

// A stamp that is late or missing makes its game's run fail the server's
// time check, so a start or an end is tried again a few times.
constexpr int kStampTries = 3;
constexpr auto kPause = std::chrono::milliseconds(500);

}  // namespace

AttemptService::AttemptService(std::unique_ptr<HttpClient> client, std::string baseAddress)
    : client_(std::move(client)), base_(std::move(baseAddress)), thread_([this] { Run(); }) {}

AttemptService::~AttemptService() {
    {
        const std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AttemptService::Prepare() {
    {
        const std::lock_guard lock(mutex_);
        const bool fresh = !ready_.empty() && std::chrono::steady_clock::now() - readySince_ < kUsableFor;
        if (fetching_ || fresh) return;
        fetching_ = true;
        requests_.push_back({Job::Fetch, {}});
    }
    wake_.notify_all();
}

std::string AttemptService::Take() {
    const std::lock_guard lock(mutex_);
    std::string attempt = std::exchange(ready_, {});
    if (std::chrono::steady_clock::now() - readySince_ >= kUsableFor) attempt.clear();
    return attempt;
}

void AttemptService::Started(const std::string& attempt) {
    Queue({Job::Start, attempt});
}

void AttemptService::Ended(const std::string& attempt) {
    Queue({Job::End, attempt});
}

void AttemptService::Queue(Request request) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    wake_.notify_all();
}

bool AttemptService::Pause() {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, kPause, [this] { return cancel_.load(); });
}

void AttemptService::Run() {
    SetCurrentThreadLowestPriority();
    while (true) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return cancel_ || !requests_.empty(); });
            if (cancel_) return;
            request = std::move(requests_.front());
            requests_.pop_front();
        }
        Do(request);
    }
}

void AttemptService::Do(const Request& request) {
    if (request.job == Job::Fetch) {
        const HttpResult answer = client_->Get(base_ + protocol::AttemptPath(), cancel_);
        const std::string attempt = answer.ok ? protocol::AttemptOf(answer.body) : std::string();
        if (attempt.empty() && !cancel_)
            LogLine("no attempt from the world server: %s", answer.error.c_str());
        const std::lock_guard lock(mutex_);
        fetching_ = false;
        if (!attempt.empty()) {
            ready_ = attempt;
            readySince_ = std::chrono::steady_clock::now();
        }
        return;
    }
    const std::string path = request.job == Job::Start ? protocol::AttemptStartPath(request.attempt)
                                                       : protocol::AttemptEndPath(request.attempt);
    for (int tries = 0; tries < kStampTries; ++tries) {
        if (tries > 0 && !Pause()) return;
        const HttpResult answer = client_->Get(base_ + path, cancel_);
        // A refusal stays a refusal; only silence or a busy server is worth another try.
        if (answer.ok || (answer.status >= 400 && answer.status < 500)) return;
    }
}

}  // namespace gw
