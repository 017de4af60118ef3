// The bytes of request bodies and run downloads held in memory at once, in
// all and per sender: a flood of large POSTs, or of downloads its clients
// never read, is answered 503 instead of growing the server.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gw::scores {

class BodyBudget {
public:
    BodyBudget(std::size_t total, std::size_t perSender) : total_(total), perSender_(perSender) {}

    // Takes `bytes` more for `sender` (a ClientKey); false, with nothing
    // taken, when either bound would be passed.
    bool Take(const std::string& sender, std::size_t bytes);
    void Give(const std::string& sender, std::size_t bytes);
    std::size_t InUse();

private:
    const std::size_t total_;
    const std::size_t perSender_;
    std::mutex mutex_;
    std::size_t used_ = 0;
    std::unordered_map<std::string, std::size_t> bySender_;
};

// Bytes taken from a budget for one body, given back when it goes.
class BodyLease {
public:
    BodyLease() = default;
    BodyLease(BodyBudget& budget, std::string sender) : budget_(&budget), sender_(std::move(sender)) {}
    ~BodyLease() { Release(); }
    BodyLease(BodyLease&& other) noexcept;
    BodyLease& operator=(BodyLease&& other) noexcept;
    BodyLease(const BodyLease&) = delete;
    BodyLease& operator=(const BodyLease&) = delete;

    // False, with nothing more taken, when the budget has no room.
    bool Grow(std::size_t bytes);
    void Release();
    std::size_t Bytes() const { return bytes_; }

private:
    BodyBudget* budget_ = nullptr;
    std::string sender_;
    std::size_t bytes_ = 0;
};

}  // namespace gw::scores
