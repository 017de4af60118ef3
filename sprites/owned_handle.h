// An engine texture or sound that its holder owns: destroyed with the holder,
// or when another one takes its place. Handles are never reused within a
// run, so replacing one made before an engine restart destroys nothing new.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/engine.h"

namespace gw {

template <void (Engine::*Destroy)(std::int32_t)>
class OwnedHandle {
public:
    OwnedHandle() = default;
    OwnedHandle(Engine& engine, std::int32_t handle) : engine_(&engine), handle_(handle) {}
    ~OwnedHandle() { Reset(); }
    OwnedHandle(OwnedHandle&& other) noexcept
        : engine_(std::exchange(other.engine_, nullptr)), handle_(std::exchange(other.handle_, 0)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            engine_ = std::exchange(other.engine_, nullptr);
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    // Reads as the handle, wherever the engine wants one; 0 for none.
    operator std::int32_t() const { return handle_; }

    void Reset() {
        if (engine_ && handle_) (engine_->*Destroy)(handle_);
        engine_ = nullptr;
        handle_ = 0;
    }

private:
    Engine* engine_ = nullptr;
    std::int32_t handle_ = 0;
};

using OwnedTexture = OwnedHandle<&Engine::iTextureDestroy>;
using OwnedSound = OwnedHandle<&Engine::iSoundDestroy>;

}  // namespace gw
