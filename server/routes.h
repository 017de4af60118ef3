// What the server answers, apart from HTTP itself: one request in, one reply
// out. Whatever needs no database is answered at once; the rest is handed
// back as work for the store's own threads, so a slow database never holds
// up the threads that talk to clients.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/checker_shelf.h"
#include "server/nonce.h"
#include "server/rate_limiter.h"
#include "server/run_queue.h"
#include "server/score_store.h"
#include "server/secret.h"

namespace gw::scores {

struct Request {
    std::string method = "GET";
    std::string target;  // path and query, as sent
    std::string body;
    std::string clientAddress;
};

// A body sent a part at a time, each read on the store's threads as the
// client takes the one before: a run download never holds the run whole.
struct PartedBody {
    std::int64_t size = 0;
    // Up to `count` bytes from `offset`; nothing once they went.
    std::function<std::optional<std::string>(std::int64_t offset, std::int64_t count)> read;
};

struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    PartedBody parted;  // in place of `body` when it can read
    // In place of `body`: bytes the server keeps anyway, sent without a copy.
    std::shared_ptr<const std::string> shared;
};

struct RouteSettings {
    int submissionsPerMinute = 30;
    std::chrono::seconds nonceLifetime{300};
    // A rendered world page is kept this long at most, so results stored by
    // other servers on the same database show too.
    std::chrono::milliseconds pageLifetime{1000};
    // Attempts asked for, started and ended, each counted: a game makes
    // three, and the game asks anew each time its Start Game menu opens.
    int attemptsPerMinute = 60;
};

// A reply of plain text.
Reply Plain(int status, std::string body);
// 503: the database is away or slow just now.
Reply TryLater();

// `work`'s reply; a store that cannot do it now gives 503, any other failure
// 500 and one line for the operator.
Reply GuardedStoreWork(const std::function<Reply()>& work);

// When store work is answered 503 anyway: whatever it would store after
// this must not be stored.
using StoreDeadline = std::chrono::steady_clock::time_point;

// Either the reply, or the store work that makes it.
struct Routed {
    std::optional<Reply> reply;
    std::function<Reply(StoreDeadline)> storeWork;
};

class WebFiles;

class Routes {
public:
    Routes(ScoreStore& store, const Secret& key, RouteSettings settings);

    // Runs sent with results are taken, and the page shows which were proved.
    // `queued` is told of each run queued. `checkers`, when given, tells
    // which simulations are checked here, and the release that plays each;
    // without, every run counts as checked.
    void AcceptRuns(RunQueue& runs, std::function<void()> queued, const CheckerShelf* checkers = nullptr);
    // The browser game's pages and files, under /game/.
    void ServeWebFiles(const WebFiles& files) { webFiles_ = &files; }

    // The request's body is moved into the store's work.
    Routed Route(Request request);
    // Route, with any store work done here and now.
    Reply Handle(Request request);

private:
    using Clock = std::chrono::steady_clock;

    Routed Get(std::string_view target, const std::string& clientAddress);
    Reply Version();
    Routed Submit(const std::string* inf, const std::string& clientAddress);
    Routed Show(int type, bool json, bool all);
    Reply Render(int type, bool json, bool all);

    ScoreStore& store_;
    const Secret& key_;  // also hashes the senders' addresses
    Nonces nonces_;
    RateLimiter limiter_;
    RateLimiter attemptLimiter_;
    std::chrono::milliseconds pageLifetime_;
    RunQueue* runs_ = nullptr;
    std::function<void()> runQueued_;
    const CheckerShelf* checkers_ = nullptr;
    const WebFiles* webFiles_ = nullptr;

    // One render per page and format, dropped when a result is stored.
    struct Rendered {
        std::shared_ptr<const Reply> reply;
        Clock::time_point made;
    };
    std::mutex pagesMutex_;
    std::array<Rendered, 12> pages_;     // type, format, &all
    std::uint64_t pagesGeneration_ = 0;  // bumped by every stored result
};

}  // namespace gw::scores
