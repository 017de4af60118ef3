/*
 * Counts the bytes in use, in all and per sender, under one mutex, while a lease remembers what it
 * took and returns it when released, overwritten or destroyed.
 */
#include "server/body_budget.h"

#include <utility>

namespace gw::scores {

bool BodyBudget::Take(const std::string& sender, std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    std::size_t& mine = bySender_[sender];
    // Both bounds are tested before either count changes, so a refusal has nothing to undo.
    if (used_ + bytes > total_ || mine + bytes > perSender_) {
        // The lookup above made an entry for a new sender; a refusal must not leave it behind.
        if (mine == 0) bySender_.erase(sender);
        return false;
    }
    used_ += bytes;
    mine += bytes;
    return true;
}

void BodyBudget::Give(const std::string& sender, std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    used_ -= bytes;
    const auto it = bySender_.find(sender);
    if (it != bySender_.end() && (it->second -= bytes) == 0) bySender_.erase(it);
}

std::size_t BodyBudget::InUse() {
    const std::lock_guard lock(mutex_);
    return used_;
}

// The source is emptied, or its destructor would give the same bytes back twice.
BodyLease::BodyLease(BodyLease&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)),
      sender_(std::move(other.sender_)),
      bytes_(std::exchange(other.bytes_, 0)) {}

BodyLease& BodyLease::operator=(BodyLease&& other) noexcept {
    if (this != &other) {
        // Must come first, while budget_ and sender_ still name where the old bytes came from.
        Release();
        budget_ = std::exchange(other.budget_, nullptr);
        sender_ = std::move(other.sender_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

bool BodyLease::Grow(std::size_t bytes) {
    if (!budget_ || !budget_->Take(sender_, bytes)) return false;
    bytes_ += bytes;
    return true;
}

void BodyLease::Release() {
    if (budget_ && bytes_ > 0) budget_->Give(sender_, bytes_);
    bytes_ = 0;
}

}  // namespace gw::scores
