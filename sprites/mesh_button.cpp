/*
 * Builds a button from two quads of equal size and place and steps the glow's opacity. GlowIn and
 * GlowOut only set Direction; the level moves when UpdateGlow runs, so the owner has to call that
 * once a frame for the fade to proceed.
 */
#include "sprites/mesh_button.h"

#include <cmath>

namespace gw {

TMeshButton TMeshButton::Create(Engine& engine, const GamePaths& paths, std::string_view packPath,
                                std::uint16_t glowIndex, std::uint16_t baseIndex, std::int32_t glowId,
                                std::int32_t baseId, float width, float height, float x, float y,
                                int priority, bool centred) {
    TMeshButton b;
    b.Base = TMeshSprite::CreateFromPack(engine, paths, packPath, baseIndex, baseId, width, height, x, y,
                                         priority, centred);
    // One priority higher, so that the glow draws over the base.
    b.Glow = TMeshSprite::CreateFromPack(engine, paths, packPath, glowIndex, glowId, width, height, x, y,
                                         priority + 1, centred);
    b.Direction = -1;
    b.GlowLevel = 0;
    b.Base.SetAlpha(0.9f);
    b.Shown = 0;
    b.X = x;
    b.Y = y;
    b.Width = width;
    b.Height = height;
    // With Direction -1 the level goes from 0 to -0.01 and is clamped back to 0, so this call
    // makes the new glow fully transparent.
    b.UpdateGlow();
    return b;
}

void TMeshButton::Show() {
    Base.Show();
    Glow.Show();
    Shown = -1;
}

void TMeshButton::Hide() {
    Base.Hide();
    Glow.Hide();
    Shown = 0;
}

void TMeshButton::UpdateGlow() {
    // Any Direction other than +1 fades out.
    const float step = Direction == +1 ? 0.02f : -0.01f;
    // Whole hundredths, so float drift never leaves a trace of glow: a full
    // rise takes 50 steps and a full fall 99.
    GlowLevel = std::round((GlowLevel + step) * 100.0f) / 100.0f;
    if (GlowLevel < 0) GlowLevel = 0;
    // The last step of a rise takes 0.98 to 1.00, which is cut to 0.99 here.
    if (GlowLevel > 0.99f) GlowLevel = 0.99f;
    Glow.SetAlpha(GlowLevel);
}

void TMeshButton::SetAlpha(float alpha) const {
    Base.SetAlpha(alpha);
    Glow.SetAlpha(alpha);
}

void TMeshButton::SetBaseAlpha(float alpha) const {
    Base.SetAlpha(alpha);
}

bool TMeshButton::HitTest(std::int32_t x, std::int32_t y) const {
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // With X 10, Width 100 and MarginX 5, the whole pixels 16 to 104 hit.
    return X + MarginX < px && px < X + Width - MarginX && Y + MarginY < py && py < Y + Height - MarginY;
}

}  // namespace gw
