// The single-use value p that the version answer hands out and a submission
// brings back: "<time>-<random>-<mac>" in lower-case hex, the mac an
// HMAC-SHA256 under the server's key over the first two. Checking it needs
// no storage; that it is used only once is the store's part.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/secret.h"

namespace gw::scores {

enum class NonceCheck { Valid, Expired, Forged };

class Nonces {
public:
    Nonces(const Secret& key, std::chrono::seconds lifetime) : key_(key), lifetime_(lifetime) {}

    // `now` and every time below are seconds since the epoch.
    std::string Issue(std::int64_t now) const;
    NonceCheck Check(std::string_view p, std::int64_t now) const;

private:
    std::string Mac(std::string_view text) const;

    const Secret& key_;
    std::chrono::seconds lifetime_;
};

std::int64_t UnixNow();

}  // namespace gw::scores
