#include "online/score_submission.h"

#include <atomic>

namespace gw {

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

// The same result goes again with the same p after a failure whose outcome
// is unknown (silence, a busy server): the server takes it once. Only a
// refusal that says the p is spent or expired asks for a fresh p. Once the
// result is stored, the run follows: it proves the result, and without it
// the server keeps the result unproved, so a failed upload is a failed
// submission. It too goes again with the same p (the server takes the same
// run twice as once).
class SubmissionExchange final : public Exchange {
public:
    SubmissionExchange(std::string base, protocol::Result result, std::string run)
        : base_(std::move(base)), result_(std::move(result)), run_(std::move(run)) {
        step_ = result_.nonce.empty() ? Step::AskP : Step::SendResult;
    }

    std::optional<HttpRequest> Next() override {
        HttpRequest request;
        request.after = pause_ ? kPause : std::chrono::milliseconds(0);
        pause_ = false;
        switch (step_) {
            case Step::AskP:
                request.url = base_ + protocol::VersionPath();
                return request;
            case Step::SendResult:
                request.url = base_ + protocol::SubmitPath(protocol::Pack(protocol::BuildPayload(result_)));
                return request;
            case Step::SendRun:
                request.url = base_ + protocol::RunUploadPath(result_.nonce);
                request.post = &run_;
                return request;
            case Step::Over:
                break;
        }
        return std::nullopt;
    }

    void Answer(const HttpResult& answer) override {
        switch (step_) {
            case Step::AskP:
                if (!answer.ok || !protocol::IsOk(answer.body)) return Finish(Outcome::ConnectFailed);
                result_.nonce = protocol::NonceOf(answer.body);
                step_ = Step::SendResult;
                return;
            case Step::SendResult:
                if (answer.ok) {
                    reusable_ = result_.nonce;
                    if (run_.empty()) return Finish(Outcome::Sent);
                    step_ = Step::SendRun;
                    tries_ = 0;
                    return;
                }
                if (PSpentOrExpired(answer)) {
                    result_.nonce.clear();
                    return TryAgain(Step::AskP);
                }
                if (Unknown(answer)) return TryAgain(Step::SendResult);
                return Finish(Outcome::ConnectFailed);
            case Step::SendRun:
                if (answer.ok) return Finish(Outcome::Sent);
                if (Unknown(answer)) return TryAgain(Step::SendRun);
                return Finish(Outcome::ConnectFailed);
            case Step::Over:
                return;
        }
    }

    ScoreSubmission::Outcome Result() const { return outcome_.load(); }
    const std::string& ReusableNonce() const { return reusable_; }

private:
    using Outcome = ScoreSubmission::Outcome;
    enum class Step : std::uint8_t { AskP, SendResult, SendRun, Over };

    void TryAgain(Step step) {
        if (++tries_ >= kTries) return Finish(Outcome::ConnectFailed);
        step_ = step;
        pause_ = true;
    }

    void Finish(Outcome outcome) {
        // A p the server has not refused goes with the player's next try.
        if (outcome == Outcome::ConnectFailed && step_ != Step::SendRun) reusable_ = result_.nonce;
        step_ = Step::Over;
        outcome_ = outcome;  // last: the game reads reusable_ once it sees this
    }

    const std::string base_;
    protocol::Result result_;
    const std::string run_;
    Step step_;
    int tries_ = 0;
    bool pause_ = false;
    std::string reusable_;
    std::atomic<Outcome> outcome_{Outcome::Running};
};

ScoreSubmission::ScoreSubmission(HttpClient& client, std::string baseAddress, protocol::Result result,
                                 std::string run)
    : exchange_(
          std::make_shared<SubmissionExchange>(std::move(baseAddress), std::move(result), std::move(run))),
      queue_(client.Queue()) {
    queue_->Add(exchange_);
}

ScoreSubmission::~ScoreSubmission() {
    exchange_->Cancel();
    queue_.reset();
}

ScoreSubmission::Outcome ScoreSubmission::Poll() const {
    return exchange_->Result();
}

const std::string& ScoreSubmission::ReusableNonce() const {
    return exchange_->ReusableNonce();
}

}  // namespace gw
