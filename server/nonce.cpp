#include "server/nonce.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace gw::scores {

namespace {

constexpr std::size_t kRandomBytes = 8;
constexpr std::size_t kMacBytes = 16;  // half of SHA-256 keeps p within 64 characters
constexpr std::size_t kMaxTimeDigits = 16;
// Servers sharing a database may not agree on the time to the second.
constexpr std::int64_t kClockSkew = 60;

bool IsHex(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Nonces::Mac(std::string_view text) const {
    const auto mac = key_.Mac(text);
    return Hex(mac.data(), kMacBytes);
}

std::string Nonces::Issue(std::int64_t now) const {
    std::array<unsigned char, kRandomBytes> random{};
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
        throw std::runtime_error("no random bytes");
    char stamp[kMaxTimeDigits + 1];
    std::snprintf(stamp, sizeof stamp, "%llx", static_cast<unsigned long long>(now));
    const std::string signedPart = std::string(stamp) + '-' + Hex(random.data(), random.size());
    return signedPart + '-' + Mac(signedPart);
}

NonceCheck Nonces::Check(std::string_view p, std::int64_t now) const {
    const std::size_t first = p.find('-');
    const std::size_t second = first == std::string_view::npos ? first : p.find('-', first + 1);
    if (second == std::string_view::npos) return NonceCheck::Forged;
    const std::string_view stamp = p.substr(0, first);
    const std::string_view random = p.substr(first + 1, second - first - 1);
    const std::string_view mac = p.substr(second + 1);
    if (!IsHex(stamp) || stamp.size() > kMaxTimeDigits || !IsHex(random) ||
        random.size() != kRandomBytes * 2 || !IsHex(mac) || mac.size() != kMacBytes * 2)
        return NonceCheck::Forged;
    const std::string expected = Mac(p.substr(0, second));
    if (CRYPTO_memcmp(expected.data(), mac.data(), expected.size()) != 0) return NonceCheck::Forged;

    const auto issued = static_cast<std::int64_t>(std::stoull(std::string(stamp), nullptr, 16));
    if (issued > now + kClockSkew) return NonceCheck::Forged;
    if (now - issued > lifetime_.count()) return NonceCheck::Expired;
    return NonceCheck::Valid;
}

}  // namespace gw::scores
