// Meshes, textures, the engine sprite and particle systems.
#include <algorithm>

#include "engine/core/dds_file.h"
#include "engine/core/engine_core.h"
#include "engine/engine.h"
#include "platform/log.h"

namespace gw {

// Returns 0 when the engine is closed or the quad can't be loaded, so 0 stands for no mesh. Unlike
// sprites and textures, meshes have no shortcut here for a bare engine: the quad is loaded and a
// real record added.
std::int32_t Engine::iMeshCreate(std::string_view meshFile) {
    if (!core_->open) return 0;
    auto quad = core_->LoadMesh(meshFile);
    if (!quad) return 0;
    MeshRecord m;
    m.quad = *quad;
    // The counter goes up with each mesh, so sequence numbers follow creation order. The new mesh
    // has no place in the existing draw order yet, hence the flag.
    m.sequence = core_->nextSequence++;
    core_->drawOrderDirty = true;
    return core_->meshes.Add(m);
}

void Engine::iMeshDestroy(std::int32_t mesh) {
    // Only a removal that found its mesh marks the draw order stale; an unknown handle changes
    // nothing. The mesh's texture is not released here, since the mesh holds only its handle.
    if (core_->meshes.Remove(mesh)) core_->drawOrderDirty = true;
}

void Engine::iMeshShow(std::int32_t mesh) {
    if (auto* m = core_->meshes.Find(mesh)) m->shown = true;
}
void Engine::iMeshHide(std::int32_t mesh) {
    if (auto* m = core_->meshes.Find(mesh)) m->shown = false;
}
void Engine::iMeshLocationSet(std::int32_t mesh, const TVector3* location) {
    // A null location leaves the mesh where it was.
    if (auto* m = core_->meshes.Find(mesh); m && location) m->location = *location;
}
// An unknown mesh writes a default TVector3, so the caller's variable is overwritten whenever the
// pointer is not null.
void Engine::iMeshLocation(std::int32_t mesh, TVector3* location) const {
    if (!location) return;
    const auto* m = core_->meshes.Find(mesh);
    *location = m ? m->location : TVector3{};
}
// The third factor is ignored: a mesh is a flat quad with a scale in x and y only.
void Engine::iMeshScaleSet(std::int32_t mesh, float sx, float sy, float) {
    if (auto* m = core_->meshes.Find(mesh)) {
        m->sx = sx;
        m->sy = sy;
    }
}
void Engine::iMeshAlphaSet(std::int32_t mesh, float alpha) {
    // Kept within 0 to 1: 1.5 is stored as 1 and -0.2 as 0.
    if (auto* m = core_->meshes.Find(mesh)) m->alpha = std::clamp(alpha, 0.0f, 1.0f);
}
void Engine::iMeshRenderPrioritySet(std::int32_t mesh, int priority) {
    // Setting the priority a mesh already has does not mark the draw order stale, so callers may
    // repeat the call freely.
    if (auto* m = core_->meshes.Find(mesh); m && m->priority != priority) {
        m->priority = priority;
        core_->drawOrderDirty = true;
    }
}
// Every quad is drawn translucent by its alpha and its picture's own
// transparency; the modes select nothing else.

void Engine::iMeshTextureSet(std::int32_t mesh, std::int32_t texture) {
    // The handle is stored unchecked and without ownership; whoever created the texture still has
    // to destroy it.
    if (auto* m = core_->meshes.Find(mesh)) m->texture = texture;
}
void Engine::iMeshTextureSwap(std::int32_t mesh, std::int32_t texture) {
    iMeshTextureSet(mesh, texture);
}
void Engine::iMeshTextureReset(std::int32_t mesh) {
    // Texture creation returns 0 for failure and not for a texture, so 0 here means no texture.
    iMeshTextureSet(mesh, 0);
}

// Pictures are shared by key: a file already in images is not read again. The prefix keeps the
// sources apart, so a file named "7" ("path:7") can't meet the memory picture with id 7 ("id:7").
std::int32_t Engine::iTextureCreate(std::string_view imageFile) {
    if (!core_->open) return 0;
    if (core_->bare) return core_->textures.Skip();
    std::string key = "path:" + std::string(imageFile);
    // The bytes may be empty here because the key is already known.
    if (core_->images.count(key)) return core_->AddTexture(key, {});
    auto bytes = core_->ReadGameFile(imageFile, "picture");
    if (!bytes) return 0;
    return core_->AddTexture(key, *bytes);
}

std::int32_t Engine::iTextureCreateFromMemory(const void* bytes, std::int32_t size, std::int32_t uniqueId) {
    // This comes before the argument checks, so a bare engine returns a skipped handle even for
    // null bytes or a size of 0.
    if (core_->open && core_->bare) return core_->textures.Skip();
    if (!core_->open || !bytes || size <= 0) return 0;
    // The key is made from the id alone and not from the bytes, so callers must give different
    // pictures different ids.
    std::string key = "id:" + std::to_string(uniqueId);
    return core_->AddTexture(key, std::span(static_cast<const std::uint8_t*>(bytes), std::size_t(size)));
}

void Engine::iTextureDestroy(std::int32_t texture) {
    core_->ReleaseTexture(texture);
}

// The second argument is ignored. Sprites take no sequence number and leave drawOrderDirty alone,
// unlike meshes.
std::int32_t Engine::iSpriteCreate(std::string_view meshFile, int) {
    if (!core_->open) return 0;
    if (core_->bare) return core_->sprites.Skip();
    auto quad = core_->LoadMesh(meshFile);
    if (!quad) return 0;
    SpriteRecord s;
    s.quad = *quad;
    return core_->sprites.Add(s);
}
void Engine::iSpriteTextureSwap(std::int32_t sprite, std::int32_t texture) {
    if (auto* s = core_->sprites.Find(sprite)) s->texture = texture;
}
void Engine::iSpriteScaleSet(std::int32_t sprite, const TFloat2* scale) {
    if (auto* s = core_->sprites.Find(sprite); s && scale) s->scale = *scale;
}
void Engine::iSpriteLocationSet(std::int32_t sprite, const TFloat2* location) {
    if (auto* s = core_->sprites.Find(sprite); s && location) s->location = *location;
}
void Engine::iSpritePrioritySet(std::int32_t sprite, int priority) {
    if (auto* s = core_->sprites.Find(sprite)) s->priority = priority;
}
bool Engine::MeshShown(std::int32_t mesh) const {
    const auto* m = core_->meshes.Find(mesh);
    return m && m->shown;
}

// An unknown mesh reports 0, the same as a fully transparent one; MeshShown likewise can't tell an
// unknown mesh from a hidden one.
float Engine::MeshAlpha(std::int32_t mesh) const {
    const auto* m = core_->meshes.Find(mesh);
    return m ? m->alpha : 0.0f;
}

bool Engine::SpriteShown(std::int32_t sprite) const {
    const auto* s = core_->sprites.Find(sprite);
    return s && s->shown;
}

void Engine::iSpriteShow(std::int32_t sprite) {
    if (auto* s = core_->sprites.Find(sprite)) s->shown = true;
}
void Engine::iSpriteHide(std::int32_t sprite) {
    if (auto* s = core_->sprites.Find(sprite)) s->shown = false;
}

// Finds or loads the DDS picture first and builds the system around its texture. A closed engine,
// a capacity of 0 or less, or an unreadable or damaged picture gives 0, and no system is added.
std::int32_t Engine::iParticleCreate(std::string_view imageFile, int capacity) {
    if (!core_->open || capacity <= 0) return 0;
    if (core_->bare) return core_->particleSystems.Skip();
    // These images are decoded here and handed over as RGBA, so they have a prefix of their own,
    // apart from the "path:" pictures that are passed on encoded.
    std::string key = "dds:" + std::string(imageFile);
    std::int32_t texture = 0;
    if (core_->images.count(key)) {
        texture = core_->AddTextureRGBA(key, {});
    } else {
        auto bytes = core_->ReadGameFile(imageFile, "particle picture");
        if (!bytes) return 0;
        auto image = ParseDds(*bytes);
        if (!image) {
            LogLine("damaged particle picture \"%.*s\"", int(imageFile.size()), imageFile.data());
            return 0;
        }
        texture = core_->AddTextureRGBA(key, *image);
    }
    if (!texture) return 0;
    ParticleSystem s;
    s.texture = texture;
    // At most 4096 particles: a request for 10000 gets 4096, one for 200 stays 200. The room is
    // reserved now, so filling up to the capacity needs no reallocation.
    s.capacity = std::min(capacity, 4096);
    s.particles.reserve(static_cast<std::size_t>(s.capacity));
    // Moved, because a copy of the still empty vector need not keep the reserved room.
    return core_->particleSystems.Add(std::move(s));
}

void Engine::iParticleGravitySet(std::int32_t system, const TVector3* gravity) {
    if (auto* s = core_->particleSystems.Find(system); s && gravity) {
        // Particles move in the plane, so gravity's z is dropped; emitter locations and directions
        // lose theirs too.
        s->gravityX = gravity->x;
        s->gravityY = gravity->y;
    }
}
void Engine::iParticleAirResistanceSet(std::int32_t system, float resistance) {
    if (auto* s = core_->particleSystems.Find(system)) s->airResistance = resistance;
}
void Engine::iParticleColorSet(std::int32_t system, const TColour* first, const TColour* second) {
    auto* s = core_->particleSystems.Find(system);
    // Both colours or neither: a single null pointer leaves the old pair in place.
    if (!s || !first || !second) return;
    s->first = {first->r, first->g, first->b, first->a};
    s->second = {second->r, second->g, second->b, second->a};
}
void Engine::iParticleLifeTimeSet(std::int32_t system, float seconds) {
    if (auto* s = core_->particleSystems.Find(system)) s->lifeTime = seconds;
}
void Engine::iParticleShow(std::int32_t system) {
    if (auto* s = core_->particleSystems.Find(system)) s->shown = true;
}
std::int32_t Engine::iParticleEmitterCreate(std::int32_t system) {
    // A bare engine's iParticleCreate adds no record, so here the system is only checked for being
    // positive, before the lookup below could reject it.
    if (core_->open && core_->bare && system > 0) return core_->emitters.Skip();
    if (!core_->particleSystems.Find(system)) return 0;
    ParticleEmitter e;
    // The emitter keeps the system's handle and not a pointer, so each emit has to look the system
    // up again.
    e.system = system;
    return core_->emitters.Add(e);
}
void Engine::iParticleEmitterLocationSet(std::int32_t emitter, const TVector3* location) {
    if (auto* e = core_->emitters.Find(emitter); e && location) {
        e->x = location->x;
        e->y = location->y;
    }
}
void Engine::iParticleEmitterDirectionSet(std::int32_t emitter, const TVector3* from, const TVector3* to) {
    // The two ends of the range are set together; if either is null, neither changes.
    if (auto* e = core_->emitters.Find(emitter); e && from && to) {
        e->dirFromX = from->x;
        e->dirFromY = from->y;
        e->dirToX = to->x;
        e->dirToY = to->y;
    }
}
void Engine::iParticleEmitterSpeedSet(std::int32_t emitter, float from, float to) {
    if (auto* e = core_->emitters.Find(emitter)) {
        e->speedFrom = from;
        e->speedTo = to;
    }
}
void Engine::iParticleEmitterScaleSet(std::int32_t emitter, const TFloat2* from, const TFloat2* to) {
    if (auto* e = core_->emitters.Find(emitter); e && from && to) {
        e->scaleFromX = from->x;
        e->scaleFromY = from->y;
        e->scaleToX = to->x;
        e->scaleToY = to->y;
    }
}
// Resolves the emitter, then its system, and does nothing when either is gone. All emitters pass
// the same sprayRandom, so the order of emit calls matters to what each one draws from it.
void Engine::iParticleEmitterEmit(std::int32_t emitter, float amount, float strength) {
    auto* e = core_->emitters.Find(emitter);
    if (!e) return;
    auto* s = core_->particleSystems.Find(e->system);
    if (s) EmitParticles(*s, *e, amount, strength, core_->sprayRandom);
}

}  // namespace gw
