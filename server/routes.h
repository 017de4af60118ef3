// What the server answers, apart from HTTP itself: one request target and
// the client's address in, one reply out.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/nonce.h"
#include "server/rate_limiter.h"
#include "server/score_store.h"
#include "server/secret.h"

namespace gw::scores {

struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

struct RouteSettings {
    int submissionsPerMinute = 30;
    std::chrono::seconds nonceLifetime{300};
};

class Routes {
public:
    Routes(ScoreStore& store, const Secret& key, RouteSettings settings);

    Reply Handle(std::string_view target, const std::string& clientAddress);

private:
    Reply Version();
    Reply Submit(const std::string* inf, const std::string& clientAddress);
    Reply Show(int type, bool json);

    ScoreStore& store_;
    Nonces nonces_;
    RateLimiter limiter_;
};

}  // namespace gw::scores
