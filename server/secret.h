// The HMAC key behind every p. It lives only in this object's memory, which
// is wiped when the object goes; nothing prints it.
#pragma once

#include <span>
#include <string>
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

private:
    explicit Secret(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    void Wipe();

    std::vector<unsigned char> bytes_;
};

}  // namespace gw::scores
