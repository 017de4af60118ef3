/*
 * Makes the quad of a background grave, sized by its kind, and places it; Init must run first,
 * since Place does nothing until the engine is stored.
 */
#include "actors/grave.h"

#include "sprites/draw_priority.h"
#include "sprites/virtual_screen.h"

namespace gw {

void TGrave::Init(Engine& engine, std::uint8_t kind, std::int32_t texture) {
    engine_ = &engine;
    Sprite = TMeshSprite::CreateBare(engine, kPriorityGrave);
    Kind = kind;
    engine.iMeshTextureSet(Sprite.Mesh, texture);
    if (kind == 2)
        SizeMesh(engine, Sprite.Mesh, 1055, 132);
    else
        SizeMesh(engine, Sprite.Mesh, 103, 127);
}

void TGrave::Place() const {
    if (engine_) PlaceMesh(*engine_, Sprite.Mesh, GameToScreenX(X), GameToScreenY(Y));
}

}  // namespace gw
