// Engine objects by handle: handles are positive, never reused within a run,
// and an unknown or destroyed handle finds nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gw {

template <typename T>
class HandleTable {
public:
    std::int32_t Add(T value) {
        const auto index = static_cast<std::size_t>(lastHandle_);
        StartPageIfDue();
        std::unique_ptr<Page>& page = pages_.back();
        if (!page) page = std::make_unique<Page>();
        page->slots[index % kPageSize].emplace(std::move(value));
        ++page->live;
        ++live_;
        return ++lastHandle_;
    }
    // A handle that names nothing, counted like the others.
    std::int32_t Skip() {
        StartPageIfDue();
        return ++lastHandle_;
    }
    T* Find(std::int32_t handle) {
        if (handle <= 0 || handle > lastHandle_) return nullptr;
        const auto index = static_cast<std::size_t>(handle) - 1;
        Page* page = pages_[index / kPageSize].get();
        if (!page) return nullptr;
        std::optional<T>& slot = page->slots[index % kPageSize];
        return slot ? &*slot : nullptr;
    }
    const T* Find(std::int32_t handle) const { return const_cast<HandleTable*>(this)->Find(handle); }
    bool Remove(std::int32_t handle) {
        if (!Find(handle)) return false;
        const auto index = static_cast<std::size_t>(handle) - 1;
        std::unique_ptr<Page>& page = pages_[index / kPageSize];
        page->slots[index % kPageSize].reset();
        --live_;
        // Every level makes and destroys thousands of objects: a page whose
        // handles are all given out and all dead goes, so memory follows what
        // is alive, not how many handles a long run has made.
        if (--page->live == 0 && index / kPageSize + 1 < pages_.size()) page.reset();
        return true;
    }
    // Empties the table; handles keep counting up so stale ones stay unknown.
    void Clear() {
        for (auto& page : pages_) page.reset();
        live_ = 0;
    }
    int Live() const { return live_; }
    // In the order the objects were made.
    template <typename F>
    void ForEach(F&& f) {
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            if (!pages_[p]) continue;
            for (std::size_t i = 0; i < kPageSize; ++i)
                if (auto& slot = pages_[p]->slots[i])
                    f(static_cast<std::int32_t>(p * kPageSize + i + 1), *slot);
        }
    }

private:
    static constexpr std::size_t kPageSize = 256;
    struct Page {
        std::array<std::optional<T>, kPageSize> slots;
        int live = 0;
    };

    void StartPageIfDue() {
        if (static_cast<std::size_t>(lastHandle_) % kPageSize != 0) return;
        // The page before is full now: it goes once nothing on it lives.
        if (!pages_.empty() && pages_.back() && pages_.back()->live == 0) pages_.back().reset();
        pages_.emplace_back();
    }

    std::vector<std::unique_ptr<Page>> pages_;
    std::int32_t lastHandle_ = 0;
    int live_ = 0;
};

}  // namespace gw
