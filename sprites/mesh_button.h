// A menu button: a base picture and a glow picture over it whose opacity
// fades in while the button is selected and out when it is left.
#pragma once

#include "sprites/mesh_sprite.h"

namespace gw {

class TMeshButton {
public:
    TMeshButton() = default;
    static TMeshButton Create(Engine& engine, const GamePaths& paths, std::string_view packPath,
                              std::uint16_t glowIndex, std::uint16_t baseIndex, std::int32_t glowId,
                              std::int32_t baseId, float width, float height, float x, float y, int priority,
                              bool centred);

    void Show();
    void Hide();
    void GlowIn() { Direction = +1; }
    void GlowOut() { Direction = -1; }
    // One step of the fade: up 0.02 or down 0.01 a frame, within 0..0.99.
    void UpdateGlow();
    void SetAlpha(float alpha) const;
    void SetBaseAlpha(float alpha) const;
    void SetMargins(float marginX, float marginY) {
        MarginX = marginX;
        MarginY = marginY;
    }
    // Strictly inside the rectangle shrunk by the margins.
    bool HitTest(std::int32_t x, std::int32_t y) const;

    TMeshSprite Glow;
    TMeshSprite Base;
    float GlowLevel = 0;
    std::int32_t Direction = -1;
    std::int32_t Shown = 0;
    float X = 0, Y = 0, Width = 0, Height = 0;
    float MarginX = 0, MarginY = 0;
};

}  // namespace gw
