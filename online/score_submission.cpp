#include "online/score_submission.h"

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

void ScoreSubmission::Run() {
    SetCurrentThreadLowestPriority();
    const HttpResult version = client_.Get(base_ + protocol::VersionPath(), cancel_);
    if (!version.ok || !protocol::IsOk(version.body)) {
        outcome_ = Outcome::ConnectFailed;
        return;
    }
    result_.nonce = protocol::NonceOf(version.body);
    const std::string packed = protocol::Pack(protocol::BuildPayload(result_));
    // Only a 200 means the server kept the result. A refusal, a busy server
    // or silence is reported as such, and the retry asks for a fresh p: the
    // old one may already be spent.
    const HttpResult sent = client_.Get(base_ + protocol::SubmitPath(packed), cancel_);
    if (!sent.ok) {
        outcome_ = Outcome::ConnectFailed;
        return;
    }
    // The run proves the result; without it the server keeps the result
    // unproved, so a failed upload is a failed submission and is tried again
    // whole, with a fresh p.
    if (!run_.empty() && !client_.Post(base_ + protocol::RunUploadPath(result_.nonce), run_, cancel_).ok) {
        outcome_ = Outcome::ConnectFailed;
        return;
    }
    outcome_ = Outcome::Sent;
}

}  // namespace gw
