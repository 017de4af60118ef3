/*
 * Obtains a secret HMAC key and computes keyed and plain SHA-256 values. A key enters through
 * FromFile or Random and is moved into the one vector a Secret owns, which Mac then reads on each
 * call. SourceHash chains ClientKey, Mac and Hex, while Sha256Hex needs no key at all. Failing to
 * get a key or to compute a MAC throws std::runtime_error.
 */
#include "server/secret.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/log.h"
#include "server/program_name.h"
#include "server/rate_limiter.h"

namespace gw::scores {

namespace {

constexpr std::size_t kMinBytes = 16;
constexpr std::size_t kMaxBytes = 4096;

// Closes the file on each way out of FromFile, the throws included; a failed open leaves -1, which
// is skipped.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

Secret Secret::FromFile(const std::string& path) {
    const FileDescriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        throw std::runtime_error("cannot open the secret file " + path + ": " + std::strerror(errno));
    // Type, size and mode are taken from the open descriptor, not the path, so they describe the
    // very file that is read below.
    struct stat st {};
    if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw std::runtime_error("the secret file " + path + " is not a regular file");
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size < kMinBytes || size > kMaxBytes)
        throw std::runtime_error("the secret file " + path + " must hold 16 to 4096 bytes");
    // Mode 0640 is refused here, while 0620 only gets the warning below; 0600 passes both.
    if (st.st_mode & (S_IRGRP | S_IROTH))
        throw std::runtime_error("refusing the secret file " + path +
                                 ": others than its owner can read it (chmod 600 it, or make a new key)");
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        LogLineAs(kProgramName, "warning: %s can be written by others than its owner", path.c_str());
    // Read straight into the one buffer that keeps it, so no copy is left behind.
    std::vector<unsigned char> bytes(size);
    std::size_t got = 0;
    // A read may return less than asked, so it goes on from `got`. Zero means the file shrank
    // since fstat: that counts as a failure, and the part already read is wiped before the vector
    // is freed.
    while (got < size) {
        const ssize_t n = read(file.fd, bytes.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            OPENSSL_cleanse(bytes.data(), bytes.size());
            throw std::runtime_error("cannot read the secret file " + path);
        }
        got += static_cast<std::size_t>(n);
    }
    return Secret(std::move(bytes));
}

Secret Secret::Random() {
    std::vector<unsigned char> bytes(32);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for a key");
    return Secret(std::move(bytes));
}

Secret& Secret::operator=(Secret&& other) noexcept {
    // A self-move must not reach Wipe, which would zero the live key. The old bytes are wiped
    // first because the assignment only frees them.
    if (this != &other) {
        Wipe();
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

Secret::~Secret() {
    Wipe();
}

std::array<unsigned char, 32> Secret::Mac(std::string_view text) const {
    // Sized for the largest digest; the length check then proves that the 32 bytes copied out are
    // the whole MAC.
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned length = 0;
    if (!HMAC(EVP_sha256(), bytes_.data(), static_cast<int>(bytes_.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac.data(), &length) ||
        length != 32)
        throw std::runtime_error("HMAC failed");
    std::array<unsigned char, 32> out{};
    std::copy_n(mac.begin(), out.size(), out.begin());
    OPENSSL_cleanse(mac.data(), mac.size());
    return out;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: 0xAF gives 'a', then 'f'.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

std::string SourceHash(const Secret& key, std::string_view address) {
    // The prefix keeps these hashes apart from the p values signed by the same key.
    // Counted as the rate limit counts it: an IPv6 sender by its /64, a
    // v4-mapped address as its IPv4 one.
    const auto mac = key.Mac("source:" + ClientKey(std::string(address)));
    // Half of the 32-byte MAC is enough for the 32 digits.
    return Hex(mac.data(), 16);
}

// Zeroes the bytes but leaves the size alone, so the caller must free or replace them. A
// moved-from key is empty and skipped.
void Secret::Wipe() {
    if (!bytes_.empty()) OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

}  // namespace gw::scores

namespace gw::scores {

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Failure gives an empty string, not an exception; success gives 64 digits.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    return Hex(digest, length);
}

}  // namespace gw::scores
