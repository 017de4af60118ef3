// A grave of the background: scenery only, nothing touches it.
#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class TGrave {
public:
    void Init(Engine& engine, std::uint8_t kind, std::int32_t texture);
    void Place() const;
    void Recreate(Engine& engine, std::int32_t texture) { Init(engine, Kind, texture); }

    std::uint8_t Kind = 0;
    TMeshSprite Sprite;
    double X = 0;  // centre of the picture, game units
    double Y = 0;

private:
    Engine* engine_ = nullptr;
};

}  // namespace gw
