// The HMAC key behind every p. It lives only in this object's memory, which
// is wiped when the object goes; nothing prints it.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gw::scores {

class Secret {
public:
    // The file's bytes as they are, 16 to 4096 of them. Throws
    // std::runtime_error with a message that never holds the contents.
    static Secret FromFile(const std::string& path);
    // 32 fresh random bytes, for a server started without a key file.
    static Secret Random();

    Secret(Secret&&) noexcept = default;
    Secret& operator=(Secret&&) noexcept;
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret();

    std::span<const unsigned char> Bytes() const { return bytes_; }

    // HMAC-SHA256 of `text` under this key.
    std::array<unsigned char, 32> Mac(std::string_view text) const;

private:
    explicit Secret(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    void Wipe();

    std::vector<unsigned char> bytes_;
};

// Lower-case hex of the first `count` bytes.
std::string Hex(const unsigned char* bytes, std::size_t count);

// Lower-case hex of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);

// Who sent a result, kept without keeping the address: a keyed hash of it,
// 32 hex digits. The same address gives the same hash until the key changes.
std::string SourceHash(const Secret& key, std::string_view address);

}  // namespace gw::scores
