// One textured quad of the virtual screen. A sprite made from a file or a
// pack entry owns its texture and destroys it with itself; a bare sprite
// shows textures that belong to someone else.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine.h"
#include "platform/game_paths.h"

namespace gw {

inline constexpr const char* kQuadMeshFile = "data/sprite.x";

class TMeshSprite {
public:
    TMeshSprite() = default;  // no quad
    ~TMeshSprite();
    TMeshSprite(TMeshSprite&& other) noexcept;
    TMeshSprite& operator=(TMeshSprite&& other) noexcept;
    TMeshSprite(const TMeshSprite&) = delete;
    TMeshSprite& operator=(const TMeshSprite&) = delete;

    // x, y: the centre when centred, else the top-left corner (pixels).
    static TMeshSprite CreateFromFile(Engine& engine, std::string_view fileName, float width, float height,
                                      float x, float y, int priority, bool centred);
    static TMeshSprite CreateFromPack(Engine& engine, const GamePaths& paths, std::string_view packPath,
                                      std::uint16_t index, std::int32_t textureId, float width, float height,
                                      float x, float y, int priority, bool centred);
    static TMeshSprite CreateBare(Engine& engine, int priority);

    void Show() const;
    void Hide() const;
    void SetAlpha(float alpha) const;
    float ScreenX() const;
    float ScreenY() const;
    // Destroys the quad now (and the texture the sprite owns); safe twice.
    void Destroy();

    std::int32_t Mesh = 0;
    std::int32_t Texture = 0;  // owned; 0 when the sprite owns none

private:
    TMeshSprite(Engine& engine, int priority);
    void Finish(float width, float height, float x, float y, int priority, bool centred);
    Engine* engine_ = nullptr;
};

// The one engine sprite, the mouse cursor; its texture is not kept.
std::int32_t CreateEngineSprite(Engine& engine, std::string_view meshFile, std::string_view imageFile,
                                float scaleX, float scaleY);

}  // namespace gw
