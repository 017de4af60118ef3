// The hero's pictures, body, cord and stakes, all come from one pack.
#pragma once

#include <cstdint>

#include "sprites/owned_handle.h"
#include "sprites/texture_ids.h"
#include "sprites/texture_pack.h"

namespace gw {

inline constexpr const char* kHeroPack = "data\\Hero.dat";

inline OwnedTexture LoadHeroTexture(Engine& engine, const GamePaths& paths, int entry) {
    return OwnedTexture(engine, LoadPackTexture(engine, paths, kHeroPack, static_cast<std::uint16_t>(entry),
                                                kHeroIdBase + entry));
}

}  // namespace gw
