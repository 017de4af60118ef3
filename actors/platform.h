// A solid ledge of the level: a collision box with a picture, moved only by
// the world scroll.
#pragma once

#include <cstdint>

#include "actors/actor_state.h"
#include "actors/box.h"
#include "engine/engine.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class TPlatform : public PlatformState {
public:
    // Kind 1 is a ledge, kind 2 a large platform; the texture is the kind's.
    // Does not place the quad.
    void Init(Engine& engine, std::uint8_t kind, std::int32_t texture);
    void Place() const;
    // A new quad after an engine restart; kind and box stay.
    void Recreate(Engine& engine, std::int32_t texture);
    TBox Box() const { return MakeBox(X, Y, HalfWidth, HalfHeight); }

    TMeshSprite Sprite;

private:
    Engine* engine_ = nullptr;
};

}  // namespace gw
