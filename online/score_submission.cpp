#include "online/score_submission.h"

#include <chrono>

#include "platform/thread_priority.h"

namespace gw {

ScoreSubmission::ScoreSubmission(HttpClient& client, std::string baseAddress, protocol::Result result,
                                 std::string run)
    : client_(client),
      base_(std::move(baseAddress)),
      result_(std::move(result)),
      run_(std::move(run)),
      thread_([this] { Run(); }) {}

ScoreSubmission::~ScoreSubmission() {
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
}

namespace {

// Tries of one request before the player is told; a pause between them.
constexpr int kTries = 3;
constexpr auto kPause = std::chrono::milliseconds(1000);

bool PSpentOrExpired(const HttpResult& r) {
    return r.status == 400 &&
           (r.body.starts_with(protocol::kNonceSpent) || r.body.starts_with(protocol::kNonceExpired));
}

// The server took the request and could not finish it in time (503 at its
// deadline): it may have been stored all the same, so it goes again as it
// was. Silence is left to the player, after the client's own time limit.
bool Unknown(const HttpResult& r) {
    return !r.ok && r.status >= 500;
}

}  // namespace

bool ScoreSubmission::Pause() {
    const auto until = std::chrono::steady_clock::now() + kPause;
    while (std::chrono::steady_clock::now() < until) {
        if (cancel_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return !cancel_;
}

void ScoreSubmission::Run() {
    SetCurrentThreadLowestPriority();
    // The same result goes again with the same p after a failure whose
    // outcome is unknown (silence, a busy server): the server takes it once.
    // Only a refusal that says the p is spent or expired asks for a fresh p.
    bool stored = false;
    bool asked = !result_.nonce.empty();  // a p of an earlier try is used again
    for (int attempt = 0; attempt < kTries && !stored; ++attempt) {
        if (attempt > 0 && !Pause()) break;
        if (!asked) {
            const HttpResult version = client_.Get(base_ + protocol::VersionPath(), cancel_);
            if (!version.ok || !protocol::IsOk(version.body)) break;
            result_.nonce = protocol::NonceOf(version.body);
            asked = true;
        }
        const std::string packed = protocol::Pack(protocol::BuildPayload(result_));
        const HttpResult sent = client_.Get(base_ + protocol::SubmitPath(packed), cancel_);
        if (sent.ok) {
            stored = true;
        } else if (PSpentOrExpired(sent)) {
            asked = false;
        } else if (!Unknown(sent)) {
            break;
        }
    }
    if (asked) reusable_ = result_.nonce;
    if (!stored) {
        outcome_ = Outcome::ConnectFailed;
        return;
    }
    // The run proves the result; without it the server keeps the result
    // unproved, so a failed upload is a failed submission. It goes again
    // with the same p (the server takes the same run twice as once).
    bool delivered = run_.empty();
    for (int attempt = 0; attempt < kTries && !delivered; ++attempt) {
        if (attempt > 0 && !Pause()) break;
        const HttpResult posted = client_.Post(base_ + protocol::RunUploadPath(result_.nonce), run_, cancel_);
        delivered = posted.ok;
        if (!delivered && !Unknown(posted)) break;
    }
    outcome_ = delivered ? Outcome::Sent : Outcome::ConnectFailed;
}

}  // namespace gw
