/*
 * Wraps an engine mesh and, where it has one, its texture in a move-only object. The factories
 * create the mesh in the constructor, attach the texture and let Finish bind, size, place and
 * order the quad. A null engine_ marks an object without a quad: Show, Hide, SetAlpha and Destroy
 * then do nothing, which is also the state a moved-from sprite is left in.
 */
#include "sprites/mesh_sprite.h"

#include <utility>

#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

// The priority argument is ignored here; Finish or CreateBare sets it on the mesh.
TMeshSprite::TMeshSprite(Engine& engine, int) : engine_(&engine) {
    Mesh = engine.iMeshCreate(kQuadMeshFile);
}

TMeshSprite::~TMeshSprite() {
    Destroy();
}

// Clearing the source's engine_ turns its later Destroy into a no-op, so the handles are destroyed
// once, by the new holder.
TMeshSprite::TMeshSprite(TMeshSprite&& o) noexcept
    : Mesh(std::exchange(o.Mesh, 0)),
      Texture(std::exchange(o.Texture, 0)),
      engine_(std::exchange(o.engine_, nullptr)) {}

TMeshSprite& TMeshSprite::operator=(TMeshSprite&& o) noexcept {
    if (this != &o) {
        // The old mesh and texture go first, since their handles are overwritten next.
        Destroy();
        Mesh = std::exchange(o.Mesh, 0);
        Texture = std::exchange(o.Texture, 0);
        engine_ = std::exchange(o.engine_, nullptr);
    }
    return *this;
}

// Texture must already be set, because it is bound to the mesh here.
void TMeshSprite::Finish(float width, float height, float x, float y, int priority, bool centred) {
    engine_->iMeshTextureSet(Mesh, Texture);
    SizeMesh(*engine_, Mesh, width, height);
    // PlaceMesh takes the centre, so a corner is moved by half the size: 100 x 40 at (10, 20) is
    // centred on (60, 40).
    if (centred)
        PlaceMesh(*engine_, Mesh, x, y);
    else
        PlaceMesh(*engine_, Mesh, x + width / 2, y + height / 2);
    engine_->iMeshRenderPrioritySet(Mesh, priority);
}

TMeshSprite TMeshSprite::CreateFromFile(Engine& engine, std::string_view fileName, float width, float height,
                                        float x, float y, int priority, bool centred) {
    TMeshSprite s(engine, priority);
    s.Texture = engine.iTextureCreate(fileName);
    s.Finish(width, height, x, y, priority, centred);
    return s;
}

TMeshSprite TMeshSprite::CreateFromPack(Engine& engine, const GamePaths& paths, std::string_view packPath,
                                        std::uint16_t index, std::int32_t textureId, float width,
                                        float height, float x, float y, int priority, bool centred) {
    TMeshSprite s(engine, priority);
    s.Texture = LoadPackTexture(engine, paths, packPath, index, textureId);
    s.Finish(width, height, x, y, priority, centred);
    return s;
}

// Texture stays 0, so Destroy leaves alone whatever texture is shown on the mesh later.
TMeshSprite TMeshSprite::CreateBare(Engine& engine, int priority) {
    TMeshSprite s(engine, priority);
    engine.iMeshRenderPrioritySet(s.Mesh, priority);
    return s;
}

void TMeshSprite::Show() const {
    if (engine_) engine_->iMeshShow(Mesh);
}
void TMeshSprite::Hide() const {
    if (engine_) engine_->iMeshHide(Mesh);
}
void TMeshSprite::SetAlpha(float alpha) const {
    if (engine_) engine_->iMeshAlphaSet(Mesh, alpha);
}

// The inverse of PlaceMesh: the centre's pixel, whichever way the sprite was placed. A mesh at x =
// -25 gives 200.
float TMeshSprite::ScreenX() const {
    TVector3 v;
    if (engine_) engine_->iMeshLocation(Mesh, &v);
    return v.x * 8.0f + 400.0f;
}

float TMeshSprite::ScreenY() const {
    TVector3 v;
    if (engine_) engine_->iMeshLocation(Mesh, &v);
    return 300.0f - v.y * 8.0f;
}

void TMeshSprite::Destroy() {
    if (!engine_) return;
    // The mesh lets go of its texture before either is destroyed.
    engine_->iMeshTextureReset(Mesh);
    engine_->iMeshDestroy(Mesh);
    if (Texture) engine_->iTextureDestroy(Texture);
    Mesh = 0;
    Texture = 0;
    engine_ = nullptr;
}

std::int32_t CreateEngineSprite(Engine& engine, std::string_view meshFile, std::string_view imageFile,
                                float scaleX, float scaleY) {
    std::int32_t sprite = engine.iSpriteCreate(meshFile, 0);
    std::int32_t texture = engine.iTextureCreate(imageFile);
    engine.iSpriteTextureSwap(sprite, texture);
    TFloat2 scale{scaleX, scaleY};
    engine.iSpriteScaleSet(sprite, &scale);
    return sprite;
}

}  // namespace gw
