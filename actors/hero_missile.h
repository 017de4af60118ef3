// A thrown stake. The hero owns twenty of them for the whole run; a slot is
// either free (hidden, waiting) or flying.
#pragma once

#include <array>
#include <cstdint>

#include "actors/actor_state.h"
#include "actors/world.h"
#include "sprites/mesh_sprite.h"
#include "sprites/owned_handle.h"

namespace gw {

class THeroMissile : public MissileState {
public:
    static constexpr double kSpeed = 0.5;        // units per frame
    static constexpr std::int32_t kMaxAge = 70;  // the 71st step frees the slot

    void Init(World& world);     // quad, both textures, free
    void Rebuild(World& world);  // engine objects again, state kept
    // Takes off from the hero; the first flight step places the quad.
    void Launch(std::uint8_t heroFacing, double heroX, double heroY);
    void Update();  // one flight step
    void Drop();    // free at once, unseen

    TMeshSprite Sprite;
    std::array<OwnedTexture, 2> Textures;  // [0] flying left, [1] flying right

private:
    void MakeEngineObjects();
    World* world_ = nullptr;
};

}  // namespace gw
