// A grave of the background: scenery only, nothing touches it.
#pragma once

#include <cstdint>

#include "actors/actor_state.h"
#include "engine/engine.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class TGrave : public GraveState {
public:
    void Init(Engine& engine, std::uint8_t kind, std::int32_t texture);
    void Place() const;
    void Recreate(Engine& engine, std::int32_t texture) { Init(engine, Kind, texture); }

    TMeshSprite Sprite;

private:
    Engine* engine_ = nullptr;
};

}  // namespace gw
