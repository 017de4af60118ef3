#include "actors/platform.h"

#include "sprites/draw_priority.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {

struct PlatformLook {
    float width, height;
    double halfWidth, halfHeight;
    float drawnBelow;  // the picture hangs below the box centre by this many pixels
};

// Kind 1 a ledge, kind 2 a large platform; anything else draws as a ledge.
const PlatformLook& LookOf(std::uint8_t kind) {
    static constexpr PlatformLook kLedge{189, 75, 2.8, 0.4, 30};
    static constexpr PlatformLook kLarge{482, 435, 9.0, 0.4, 100};
    return kind == 2 ? kLarge : kLedge;
}

}  // namespace

void TPlatform::Init(Engine& engine, std::uint8_t kind, std::int32_t texture) {
    engine_ = &engine;
    Kind = kind;
    Sprite = TMeshSprite::CreateBare(engine, kPriorityPlatform);
    const PlatformLook& look = LookOf(kind);
    SizeMesh(engine, Sprite.Mesh, look.width, look.height);
    HalfWidth = look.halfWidth;
    HalfHeight = look.halfHeight;
    engine.iMeshTextureSet(Sprite.Mesh, texture);
}

void TPlatform::Place() const {
    if (!engine_) return;
    PlaceMesh(*engine_, Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y) + LookOf(Kind).drawnBelow);
}

void TPlatform::Recreate(Engine& engine, std::int32_t texture) {
    const double halfWidth = HalfWidth;
    const double halfHeight = HalfHeight;
    Init(engine, Kind, texture);
    HalfWidth = halfWidth;
    HalfHeight = halfHeight;
}

}  // namespace gw
