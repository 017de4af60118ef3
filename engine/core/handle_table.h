// Engine objects by handle: handles are positive, never reused within a run,
// and an unknown or destroyed handle finds nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace gw {

template <typename T>
class HandleTable {
public:
    std::int32_t Add(T value) {
        slots_.emplace_back(std::move(value));
        ++live_;
        return static_cast<std::int32_t>(slots_.size());
    }
    T* Find(std::int32_t handle) {
        if (handle <= 0 || static_cast<std::size_t>(handle) > slots_.size()) return nullptr;
        auto& slot = slots_[static_cast<std::size_t>(handle) - 1];
        return slot ? &*slot : nullptr;
    }
    const T* Find(std::int32_t handle) const { return const_cast<HandleTable*>(this)->Find(handle); }
    bool Remove(std::int32_t handle) {
        if (!Find(handle)) return false;
        slots_[static_cast<std::size_t>(handle) - 1].reset();
        --live_;
        return true;
    }
    // Empties the table; handles keep counting up so stale ones stay unknown.
    void Clear() {
        for (auto& s : slots_) s.reset();
        live_ = 0;
    }
    int Live() const { return live_; }
    template <typename F>
    void ForEach(F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i]) f(static_cast<std::int32_t>(i + 1), *slots_[i]);
    }

private:
    std::vector<std::optional<T>> slots_;
    int live_ = 0;
};

}  // namespace gw
