// A row of digit pictures for the HUD's score and ammunition.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "sprites/mesh_sprite.h"

namespace gw {

class TMeshNumber {
public:
    static constexpr int kPlaces = 20;

    // Makes the 20 quads; again after every engine restart.
    void Init(Engine& engine, std::int32_t priority, float width, float height);
    void Hide() const;
    // The decimal digits of value from game position (x, y) rightwards, 0.6
    // units apart; a negative value shows nothing.
    void Draw(std::int32_t value, double x, double y, const std::array<std::int32_t, 10>& digitTextures);

    std::array<TMeshSprite, kPlaces> Digits;  // place k at index k - 1; the last is the units
    std::array<std::int32_t, kPlaces> Values{};
    std::int32_t Priority = 0;
    std::array<float, 2> Size{};

private:
    Engine* engine_ = nullptr;
};

}  // namespace gw
